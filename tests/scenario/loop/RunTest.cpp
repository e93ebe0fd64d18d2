// Whole runs on the real kick, through the widgets: a goal's reward with Score x2, and the
// sound and haptics switches heard (or not) at the kick, the bounces and the cheer.
#include <gtest/gtest.h>

#include "engine/core/Layers.h"
#include "engine/platform/Haptics.h"
#include "engine/render/WorldText.h"
#include "game/core/Goal.h"
#include "game/parabola/Ball.h"
#include "game/timedtap/TimedTapController.h"
#include "game/ui/GameOverUIController.h"
#include "game/ui/MainMenuUIController.h"
#include "tests/support/LoopGame.h"

namespace {

using LoopTests::LoopGame;
using LoopTests::Ref;
using LoopTests::Shown;

// Plays runs from the tap to the goal and checks what the player earns, hears and feels. The kick
// and the flight are real, but the goal is reported by calling the ball's trigger handler, so the
// result does not hang on where the ball rolls. EnterGoal therefore belongs after a kick, and the
// tests call it after the first bounce. Sounds are read from the recorded audio events and pulses
// from a running count, so both need a starting point taken before the kick.
class RunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.Until([&] { return game.Clickable("TapButton"); }, 2.0));
    }

    Code::Game::Parabola::Ball& Ball() { return Code::Game::Parabola::Ball::Instance(); }
    Code::Game::UI::GameOverUIController& GameOver() { return Ref(game.Controller().GameOverUIController); }
    void Kick()
    {
        game.Click("TapButton");
        ASSERT_TRUE(Code::Game::TimedTap::TimedTapController::Instance().BallIsKicked);
    }
    // Gives an empty string when the child or its text component is absent, so a comparison with
    // the expected reward fails plainly instead of following a null pointer.
    std::string RewardMarker()
    {
        Engine::SceneObject* text = game.Object("CurrencyRewardMarker").FindDescendant("Text");
        auto* world = text ? text->GetComponent<Engine::WorldText>() : nullptr;
        return world ? world->Text() : "";
    }
    // The ball enters a goal, as the physics step reports it.
    void EnterGoal(bool special)
    {
        Code::Game::Goal* goal = game.Scene().FindObjectOfType<Code::Game::Goal>();
        ASSERT_NE(goal, nullptr);
        // Set on every call, true or false, so the outcome does not depend on what the goal held
        // before.
        goal->SetHasSpecialCurrency(special);
        // Fills in the object, its layer and its name, then hands the contact straight to the
        // ball. No frame passes, so the effects can be checked as soon as this returns.
        Engine::Contact contact;
        contact.other = &goal->Object();
        contact.otherLayer = goal->Object().Layer();
        contact.otherName = goal->Object().Name();
        Ball().OnTriggerEnter(contact);
    }

    LoopGame game;
};

TEST_F(RunTest, AGoalWithScoreX2PaysFourTimesTheDistanceRewardAndTheMarkerShowsIt)
{
    game.Profile().Settings.Shots = 5; // this game over offers Score x2
    Kick();
    ASSERT_TRUE(game.Until([&] { return Ball().HadFirstBounce(); }, 20.0));
    game.Seconds(0.5);
    EnterGoal(true);
    // Read before another frame runs, so this is the same distance the goal handler saw.
    const float z = Ball().Object().GetTransform().Position().z;
    const std::int32_t distanceReward = Code::Game::Parabola::Ball::RewardForDistance(z);
    // The goal doubles the distance reward and Score x2 doubles it again: a distance reward of 100
    // becomes 200 here and 400 after the button.
    EXPECT_EQ(Ball().lastCurrencyReward, 2 * distanceReward);
    // 2.9 s is 174 frames, just short of the 180 that make 3 s. The wait that follows allows one
    // more second for the switch.
    game.Seconds(2.9);
    EXPECT_FALSE(game.Clickable("RetryButton")); // the screens switch 3 s after the goal
    ASSERT_TRUE(game.Until([&] { return Shown(GameOver()) && game.Clickable("ScoreX2Button"); }, 1.0));
    EXPECT_EQ(game.Label("ResultCard", "Title").Text(), "GOAL!");
    EXPECT_TRUE(game.Object("GemLine").ActiveSelf()) << "the special goal's gems have their line";
    EXPECT_EQ(game.Text("GemText"), "+2");

    game.Click("ScoreX2Button");
    EXPECT_EQ(Ball().lastCurrencyReward, 4 * distanceReward);
    EXPECT_EQ(RewardMarker(), "+" + std::to_string(4 * distanceReward));
    game.Seconds(0.8); // the reward counts up to the doubled amount
    EXPECT_EQ(game.Text("RewardText"), "+" + std::to_string(4 * distanceReward));

    game.Click("RetryButton");
    // The balances hold this run's rewards and nothing else, which also shows that the doubled
    // amount is paid once.
    EXPECT_EQ(game.Profile().Inventory.SoftCurrency, 4 * distanceReward);
    EXPECT_EQ(game.Profile().Inventory.HardCurrency, 2);
    EXPECT_FALSE(game.SourcePlaying("CheerEffectSource"));
    ASSERT_TRUE(game.Until([&] { return Shown(Ref(game.Controller().MainMenuUIController)); }, 1.0));
    EXPECT_EQ(game.Text("HardCurrencyText"), "2");
}

TEST_F(RunTest, WithSoundEffectsOffTheKickTheBouncesAndTheCheerAreSilentAndHapticsOffStopsThePulses)
{
    game.Click("SettingsButton");
    game.Seconds(1.6);
    game.Click("SoundToggle");
    game.Click("HapticsToggle");
    game.Click("SettingsCloseButton");
    game.Seconds(2.1);
    // Cleared after the visit to the settings, so that only sounds from the kick onwards are
    // counted. Pulses cannot be cleared this way, so their count is kept for comparison.
    game.Audio().ClearEvents();
    const int pulses = game.Platform().GetHaptics().PulseCount();

    Kick();
    ASSERT_TRUE(game.Until([&] { return Ball().HadFirstBounce(); }, 20.0));
    game.Seconds(1.0);
    EnterGoal(false);
    auto& audio = game.AudioController();
    // Zero plays means that no play was even requested, as the null audio records each one.
    EXPECT_EQ(game.Plays("BounceEffectSource", audio.Kick->Name()), 0);
    EXPECT_EQ(game.Plays("BounceEffectSource", audio.GrassHit->Name()), 0);
    EXPECT_EQ(game.Plays("CheerEffectSource", audio.Cheer->Name()), 0);
    EXPECT_EQ(game.Platform().GetHaptics().PulseCount(), pulses);
}

// The counterpart of the silent run: the same clips and sources must be heard here, so the zeros
// there cannot come from a wrong source name.
TEST_F(RunTest, WithEverythingOnTheRunIsHeardAndFelt)
{
    game.Audio().ClearEvents();
    const int pulses = game.Platform().GetHaptics().PulseCount();
    Kick();
    ASSERT_TRUE(game.Until([&] { return Ball().HadFirstBounce(); }, 20.0));
    game.Seconds(0.2);
    EnterGoal(false);
    auto& audio = game.AudioController();
    EXPECT_EQ(game.Plays("BounceEffectSource", audio.Kick->Name()), 1);
    // The number of bounces depends on the flight, so only a minimum is asked for, while the kick
    // and the cheer must each play exactly once.
    EXPECT_GE(game.Plays("BounceEffectSource", audio.GrassHit->Name()), 1);
    EXPECT_EQ(game.Plays("CheerEffectSource", audio.Cheer->Name()), 1);
    EXPECT_GE(game.Platform().GetHaptics().PulseCount(), pulses + 2); // the kick and the first bounce
}

} // namespace
