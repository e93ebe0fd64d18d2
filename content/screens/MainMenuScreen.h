#pragma once
// The main menu's layout: the currency display and the settings button along the top, the
// customisation buttons in a row under it, the small player card at the top left, and at the
// bottom the pulsing tap button over the two upgrade buttons. Blocks are anchored to the screen's
// edges so the menu fits every window from 4:3 to 9:19.5.
namespace Engine {
class Scene;
}

namespace Code::Game {
class GameController;
}

namespace Code::Game::UI {
class MainMenuUIController;
}

namespace Content {

struct LoopTuning;

class MainMenuScreen {
public:
    static void Build(Engine::Scene& scene, Code::Game::UI::MainMenuUIController& screen,
                      Code::Game::GameController& controller, const LoopTuning& tuning);
};

} // namespace Content
