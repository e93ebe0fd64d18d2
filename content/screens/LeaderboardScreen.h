#pragma once
// The leaderboard overlay's layout and the main menu's trophy button that opens it: a dim
// background, a panel with a title ribbon and a close button, the four tabs, the rows (place,
// flag, name, value; the player's own row on a gold well), a status line over the rows and the
// pager. Built over every other screen, last under the canvas.
namespace Engine {
class Scene;
}

namespace Code::Game {
class GameController;
}

namespace Content {

struct LoopTuning;

class LeaderboardScreen {
public:
    static void Build(Engine::Scene& scene, Code::Game::GameController& controller, const LoopTuning& tuning);
};

} // namespace Content
