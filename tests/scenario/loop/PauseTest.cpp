// Pausing a run from the in-game screen and leaving the pause by Close or by back-to-main, on the
// real kick: the ball and its flight freeze, and come back 1.5 s after the click with the velocity
// they had.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/physics/RigidBody.h"
#include "game/parabola/Ball.h"
#include "game/parabola/ParabolaController.h"
#include "game/timedtap/TimedTapController.h"
#include "game/ui/GameOverUIController.h"
#include "game/ui/InGameUIController.h"
#include "game/ui/MainMenuUIController.h"
#include "game/ui/SettingsMenuUIController.h"
#include "tests/support/LoopGame.h"

namespace {

using LoopTests::LoopGame;
using LoopTests::Ref;
using LoopTests::Shown;
namespace UI = Code::Game::UI;

// Plays the start of a run through the widgets, pauses it, and compares the ball's state before,
// during and after the pause. Every test gets its own fixture and so its own game on a fresh data
// folder. SetUp brings the menu to the tap button, Kick starts the run and Pause opens the overlay
// and lets it settle, so Pause needs a kick before it. The accessors look the objects up through
// the controller on each call and keep nothing between steps.
class PauseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes the test framework skip the test body, so no test clicks
        // before the tap button can be reached.
        ASSERT_TRUE(game.Until([&] { return game.Clickable("TapButton"); }, 2.0));
    }

    Code::Game::Parabola::Ball& Ball() { return Code::Game::Parabola::Ball::Instance(); }
    Engine::RigidBody& Body() { return Ref(Ball().rb); }
    Code::Game::Parabola::ParabolaController& Flight() { return Ref(game.Controller().BallParabolaController); }
    UI::SettingsMenuUIController& Settings() { return Ref(game.Controller().SettingsMenuUIController); }
    UI::InGameUIController& InGame() { return Ref(game.Controller().InGameUIController); }
    glm::vec3 BallAt() { return Ball().Object().GetTransform().Position(); }

    // Tap, then wait for the in-game screen and its pause button.
    void Kick()
    {
        // The click spans two frames, and the kick must be registered by their end. The pause
        // button comes later, with up to 4 s allowed for it.
        game.Click("TapButton");
        ASSERT_TRUE(Code::Game::TimedTap::TimedTapController::Instance().BallIsKicked);
        ASSERT_TRUE(game.Until([&] { return game.Clickable("PauseButton"); }, 4.0));
    }
    void Pause()
    {
        game.Click("PauseButton");
        // Checked right after the click, before the panel has moved: the ball freezes at once, not
        // when the overlay has finished opening.
        ASSERT_TRUE(Ball().paused);
        game.Seconds(1.6); // the panel slides in
        ASSERT_TRUE(game.Clickable("BackToMainButton"));
    }

    LoopGame game;
};

TEST_F(PauseTest, PauseInFlightFreezesTheBallAndThePathAndCloseResumesThem1point5SecondsAfterTheClick)
{
    Kick();
    // Half a second in, the ball is still on its animated path. The next line makes that a
    // precondition, since after landing there would be no path to freeze.
    game.Seconds(0.5);
    ASSERT_TRUE(Flight().Animation);
    Pause();
    EXPECT_TRUE(Body().IsKinematic());
    EXPECT_FALSE(Body().UseGravity());
    EXPECT_FALSE(Flight().Animation);
    EXPECT_TRUE(Settings().PausedGame);
    // Position and path time are compared exactly after 120 more frames, so even a tiny drift
    // during the pause fails the test.
    const glm::vec3 frozen = BallAt();
    const float pathTime = Flight().AnimationTime();
    game.Seconds(2.0);
    EXPECT_EQ(BallAt(), frozen);
    EXPECT_EQ(Flight().AnimationTime(), pathTime);

    game.Click("SettingsCloseButton");
    // 1.4 s is 84 frames, short of the 90 that make 1.5 s, so the ball must still be frozen. The
    // 0.15 s below adds 9, and at 93 frames the resume must have happened.
    game.Seconds(1.4);
    EXPECT_TRUE(Ball().paused);
    EXPECT_EQ(BallAt(), frozen);
    game.Seconds(0.15);
    EXPECT_FALSE(Ball().paused);
    EXPECT_TRUE(Flight().Animation);
    EXPECT_TRUE(Body().UseGravity());
    EXPECT_FALSE(Body().IsKinematic());
    EXPECT_FALSE(Settings().PausedGame);
    EXPECT_FALSE(game.Object("BackToMainButton").ActiveSelf());
    game.Seconds(0.3);
    EXPECT_GT(BallAt().z, frozen.z); // flying on
}

TEST_F(PauseTest, PauseWhileRollingKeepsTheVelocityAndGivesItBackOnResume)
{
    Kick();
    ASSERT_TRUE(game.Until([&] { return Ball().HadFirstBounce(); }, 20.0));
    game.Seconds(0.3);
    const glm::vec3 before = Body().Velocity();
    ASSERT_GT(glm::length(before), 1.0f);
    // Clicks directly instead of calling Pause, so that the stored velocity can be compared with
    // one read just before the click.
    game.Click("PauseButton");
    const glm::vec3 kept = InGame().vel;
    // The allowance scales with the speed: at 5 units per second the two vectors may differ by 1.
    // The check above for more than 1 rules out a ball that has almost stopped.
    EXPECT_NEAR(glm::length(kept - before), 0.0f, glm::length(before) * 0.2f); // one frame of rolling apart
    game.Seconds(2.0);
    const glm::vec3 frozen = BallAt();
    game.Seconds(1.0);
    EXPECT_EQ(BallAt(), frozen);
    EXPECT_FALSE(Shown(Ref(game.Controller().GameOverUIController))); // a paused ball never ends the run

    game.Click("SettingsCloseButton");
    // Until tests its condition before each frame and stops at the first one that holds, so the
    // velocity is read before more rolling can slow the ball. That is why it can be compared
    // exactly.
    ASSERT_TRUE(game.Until([&] { return !Ball().paused; }, 2.0));
    EXPECT_EQ(Body().Velocity(), kept);
}

TEST_F(PauseTest, BackToMainEndsTheRunWithoutSavingAndClosesTheInGameScreen)
{
    Kick();
    game.Seconds(1.0);
    Pause();
    game.Click("MusicToggle");
    ASSERT_FALSE(game.Profile().Settings.MusicOn);
    game.Click("BackToMainButton");
    // The toggle changed only the profile in memory. The stored document still says true, so
    // neither the toggle nor leaving by this button has written it.
    EXPECT_TRUE(nlohmann::json::parse(game.StoredProfile())["Settings"]["MusicOn"].get<bool>());

    ASSERT_TRUE(game.Until([&] { return Shown(Ref(game.Controller().MainMenuUIController)); }, 2.0));
    // Outlasts the 1.5 s resume delay, so a resume left over from the pause would show in the
    // checks below.
    game.Seconds(2.0);
    EXPECT_FALSE(InGame().IsOpen());
    EXPECT_FALSE(game.Clickable("PauseButton"));
    EXPECT_FALSE(Settings().IsOpen());
    EXPECT_FALSE(Ball().paused);
    EXPECT_FALSE(Ball().hasBeenKicked);
    EXPECT_EQ(BallAt(), Ball().StartPosition());
    EXPECT_FALSE(Code::Game::TimedTap::TimedTapController::Instance().BallIsKicked);

    // Settings from the main menu now pauses and resumes nothing; the ball stays at its start.
    game.Click("SettingsButton");
    game.Seconds(1.6);
    EXPECT_FALSE(game.Object("BackToMainButton").ActiveSelf());
    game.Click("SettingsCloseButton");
    game.Seconds(2.5);
    EXPECT_EQ(BallAt(), Ball().StartPosition());
    EXPECT_FALSE(Flight().Animation);
    EXPECT_FALSE(nlohmann::json::parse(game.StoredProfile())["Settings"]["MusicOn"].get<bool>()); // Close saved
}

TEST_F(PauseTest, ReopeningTheOverlayRightAfterBackToMainResumesNothing)
{
    Kick();
    game.Seconds(1.0);
    Pause();
    game.Click("BackToMainButton");
    ASSERT_TRUE(game.Until([&] { return game.Clickable("SettingsButton"); }, 2.0));
    // The earlier closing is still under way here, so its delayed work overlaps with a new opening
    // and closing of the overlay. None of it may start the ball.
    game.Click("SettingsButton"); // within the 1.5 s of the closing
    game.Seconds(1.6);
    game.Click("SettingsCloseButton");
    game.Seconds(2.5);
    EXPECT_NEAR(glm::length(BallAt() - Ball().StartPosition()), 0.0f, 0.05f);
    EXPECT_FALSE(Ball().paused);
    EXPECT_FALSE(Ball().hasBeenKicked);
    EXPECT_FALSE(Flight().Animation);
}

} // namespace
