#pragma once
// The in-game screen's layout: the live distance at the top, the pause button at the top right,
// and the steering hint at the bottom.
namespace Engine {
class Scene;
}

namespace Code::Game::UI {
class InGameUIController;
}

namespace Content {

struct LoopTuning;

class InGameScreen {
public:
    static void Build(Engine::Scene& scene, Code::Game::UI::InGameUIController& screen, const LoopTuning& tuning);
};

} // namespace Content
