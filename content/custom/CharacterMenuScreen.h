#pragma once
// The character menu's layout: the top bar, the three tabs along the bottom, the sliding carousel
// and the back-number panel with its two fields, wired to the screen component. The printed back
// number and name are the "BackNumber" / "BackName" texts of both footballer models.
namespace Engine {
class Scene;
}

namespace Code::Game {
class GameController;
}

namespace Code::Game::UI {
class CharacterMenuUIController;
}

namespace Content {

class CharacterMenuScreen {
public:
    static void Build(Engine::Scene& scene, Code::Game::UI::CharacterMenuUIController& screen,
                      Code::Game::GameController& controller);
};

} // namespace Content
