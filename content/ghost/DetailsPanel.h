#pragma once
// The game-over card's "details" view: a DETAILS button under the result card and, over the
// card, the panel with what made the kick long and the side view of this kick over the best one.
namespace Engine {
class Scene;
}

namespace Code::Game::Ghost {
class KickRecorder;
}
namespace Code::Game::UI {
class GameOverUIController;
}

namespace Content {

class DetailsPanel {
public:
    static void Build(Engine::Scene& scene, Code::Game::UI::GameOverUIController& screen,
                      Code::Game::Ghost::KickRecorder& recorder);
};

} // namespace Content
