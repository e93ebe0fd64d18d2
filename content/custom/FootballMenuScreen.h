#pragma once
// The football menu's layout: the top bar with a kit shortcut, and the sliding carousel of ball
// skins; the ball model behind the screen is the ball the player kicks.
namespace Engine {
class MeshRenderer;
class Scene;
} // namespace Engine

namespace Code::Game::UI {
class FootballMenuUIController;
}

namespace Content {

class FootballMenuScreen {
public:
    static void Build(Engine::Scene& scene, Code::Game::UI::FootballMenuUIController& screen,
                      Engine::MeshRenderer* ball);
};

} // namespace Content
