#pragma once
// The game-over screen's layout: the result card (title, distance, best, reward), the Score x2
// offer, Retry, and the settings button.
namespace Engine {
class Scene;
}

namespace Code::Game::UI {
class GameOverUIController;
}

namespace Content {

struct LoopTuning;

class GameOverScreen {
public:
    static void Build(Engine::Scene& scene, Code::Game::UI::GameOverUIController& screen, const LoopTuning& tuning);
};

} // namespace Content
