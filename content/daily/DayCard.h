#pragma once
// The day's card on the game-over screen (shown after a kick of the day): KICK OF THE DAY, the
// date, the distance and rank, the kick's side view, and a SHARE button under the part that is
// captured for the picture.
namespace Engine {
class Scene;
class SceneObject;
} // namespace Engine

namespace Code::Game::Ghost {
class KickRecorder;
}
namespace Code::Game::UI {
class GameOverUIController;
}

namespace Content {

class DayCard {
public:
    static void Build(Engine::Scene& scene, Code::Game::UI::GameOverUIController& screen,
                      Code::Game::Ghost::KickRecorder& recorder);
    // "RACE THE LEADER" under the main menu's DAILY button, with its status line.
    static void BuildRaceButton(Engine::Scene& scene, Engine::SceneObject& dailyButton);
};

} // namespace Content
