#pragma once
// The game-over screen: the run's result, Retry, Settings and, every few kicks, Score x2.
//
// Opening (after the wait of OpenAnimTime): the Score x2 decision, then the screen is shown.
// Decision: once the kicks since the last offer (PlayerSettings.Shots) reach
// ShotsTillNextDoubleScore, the next threshold is drawn from 2 to 4 inclusive (the scene's
// random), Shots goes back to 0 and the Score x2 button is shown; otherwise it is hidden. A new
// profile (threshold 2) gets its first offer at the second game over. Both values reach the save
// file with the next save, which Retry's payout makes.
//
// Retry: the ball pays the run's reward (soft currency, the special-goal gems, the green flash),
// the cheer stops, and GameController::Reset brings back the main menu. Settings: the overlay
// opens over this screen and pauses nothing.
//
// Frame tick (stage 4, scaled time), while the run's result stands (from the opening until Retry
// or a reset brings the ball back): the reward label counts up to the ball's pending reward over
// `countSeconds` (from 0 when the screen opens, from the old amount after Score x2). A run that
// beat the best distance shows the NEW BEST banner with its burst, and its BEST reads exactly as
// its DISTANCE; a special goal shows the gem line.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "game/base/BaseUIController.h"

namespace Engine::UI {
class Button;
class TextLabel;
} // namespace Engine::UI

class RewardedVideoAdButton;

namespace Code::Game::UI {

class GameOverUIController : public Base::BaseUIController {
public:
    static constexpr std::int32_t kMinShotsTillOffer = 2;
    static constexpr std::int32_t kMaxShotsTillOffer = 4;

    Engine::Handle<Engine::UI::Button> retry;
    Engine::Handle<Engine::UI::Button> Settings;
    Engine::Handle<RewardedVideoAdButton> Scorex2;

    // Result labels (scene content; each may be absent).
    Engine::Handle<Engine::UI::TextLabel> titleText;        // goalTitle after a goal, else runTitle
    Engine::Handle<Engine::UI::TextLabel> distanceText;     // the distance of the run
    Engine::Handle<Engine::UI::TextLabel> rewardText;       // "+N", the pending reward
    Engine::Handle<Engine::UI::TextLabel> bestText;         // the best distance
    Engine::Handle<Engine::SceneObject> newBestBanner;      // shown with a pop on a new best
    std::vector<Engine::Handle<Engine::SceneObject>> burst; // pieces flung out of the banner
    Engine::Handle<Engine::SceneObject> gemLine;            // shown when the run paid gems
    Engine::Handle<Engine::UI::TextLabel> gemText;          // "+2"
    float countSeconds = 0.7f;
    std::string runTitle = "NICE KICK!";
    std::string goalTitle = "GOAL!";

    // Back to the main menu through GameController::Reset.
    void ResetGame();

    void OnUpdate() override;

    std::string_view TypeName() const override { return "GameOverUIController"; }

protected:
    void OnInitialize() override;
    Engine::Routine HandleScreenOpening() override;
    Engine::Routine HandleScreenClosing() override;

private:
    void Retry();
    void OpenSettings();
    void DecideScoreX2();
    void ShowResult();
    void CountReward(float dt);
    void CelebrateNewBest();
    bool ResultStands() const;

    std::int32_t targetReward_ = -1;
    std::int32_t shownReward_ = -1;
    float countFrom_ = 0.0f;
    float countElapsed_ = 0.0f;
};

} // namespace Code::Game::UI
