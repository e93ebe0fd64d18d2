/*
 * Plays kicks through the full game scene frame by frame and compares what happened with the
 * expected timeline and payouts. A tap fixes the rating, the end of the arc and the special goals
 * at once; the animation, the strike, the hand-over to physics, the landing and the rest follow on
 * the scene clock. Values that a step changes are therefore saved just before it and compared
 * afterwards. The seeds fix the random layout, and some tests rely on what a seed yields, such as
 * a reachable goal. One table of ratings drives both the timeline test and the comparison of power
 * levels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/render/WorldText.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/UIController.h"
#include "game/ui/timedTapPopup.h"
#include "tests/support/KickRun.h"

namespace {

using namespace Code::Game::TimedTap;
using Code::Game::Parabola::Ball;
using KickScenario::KickRun;
using KickScenario::Ref;

struct Rating {
    ETapColor color;
    ETapTiming timing;
    float factor;
};

const std::vector<Rating>& Ratings()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<Rating> all{{ETapColor::RED, ETapTiming::BAD, 1.1f},
                                         {ETapColor::ORANGE, ETapTiming::OKAY, 1.25f},
                                         {ETapColor::ORANGEYELLOW, ETapTiming::WELLDONE, 1.5f},
                                         {ETapColor::YELLOW, ETapTiming::PERFECT, 1.8f}};
    return all;
}

std::vector<std::string> PopupWords(KickRun& run)
{
    std::vector<std::string> words;
    // Popups without a label are skipped, so the result can be shorter than the number of popups.
    for (auto* popup : run.scene.FindObjectsOfType<Code::Game::UI::timedTapPopup>())
        if (Engine::UI::TextLabel* label = popup->Text()) words.push_back(label->Text());
    return words;
}

// The whole kick on the clock, once for each colour of the meter.
TEST(KickScenario, FollowsTheKickFromTheTapToRest)
{
    for (const Rating& rating : Ratings()) {
        SCOPED_TRACE(std::string(ToString(rating.color)));
        KickRun run(11);
        auto& game = *run.controller;
        run.Tick(30);
        // Every goal special, as a last kick might have left them.
        for (auto* goal : run.Goals()) goal->SetHasSpecialCurrency(true);
        // Both counters are read before the tap, because the strike is checked as a rise of one
        // over them.
        const int pulses = run.Haptics().PulseCount();
        const int shots = game.PlayerData.Settings.Shots;

        // 0 s: the tap.
        const double t0 = run.TapOn(rating.color);
        EXPECT_TRUE(run.tap->BallIsKicked);
        EXPECT_FALSE(run.arrow->IsMoving());
        // No frame runs between the tap and this read, so the tap itself must already have moved
        // the end point.
        const float endZ = Ref(game.ParabolaEndPoint()).GetTransform().Position().z;
        EXPECT_FLOAT_EQ(endZ,
                        game.ParabolaStartEndPointZ() + rating.factor * 10.0f * game.PlayerData.Statistics.PowerLevel);
        int special = 0;
        for (auto* goal : run.Goals()) {
            // All goals were marked special beforehand, so one that the tap failed to clear
            // outside the landing area fails the range checks below.
            if (!goal->HasSpecialCurrecny()) continue;
            ++special;
            const float z = goal->GetTransform().Position().z;
            // The area runs from 20 to 180 beyond the end of the arc, with 1 unit of tolerance:
            // for an end at 100, from 119 to 281.
            EXPECT_GE(z, endZ + 20.0f - 1.0f); // only those of the new landing area
            EXPECT_LE(z, endZ + 180.0f + 1.0f);
        }
        EXPECT_LE(special, 3);
        const TimedTapModel& model = Ref(run.tap->CurrentTimedTapModel());
        EXPECT_EQ(model.Timing, rating.timing);
        const std::vector<std::string> words = PopupWords(run);
        ASSERT_EQ(words.size(), 1u);
        // The search stops before the last word, which is never shown. A miss returns that same
        // end() - 1, so a popup that reads only like the last word fails too.
        EXPECT_NE(std::find(model.Words.begin(), model.Words.end() - 1, words[0]), model.Words.end() - 1) << words[0];
        EXPECT_FLOAT_EQ(run.MainCamera().ZDamping(), model.StartCameraZDamping);
        // While the ball follows the arc, steering acts on the root of the arc; from the first
        // bounce on it acts on the ball.
        EXPECT_EQ(run.steering->Target.Get(), run.flight->ParabolaRoot.Get());
        run.Tick(3);
        EXPECT_FALSE(Ref(game.MainMenuUIController.Get()).IsOpen()); // closed

        // 2 s: the kick animation.
        run.RunTo(t0, 1.97);
        // Frames last 1/60 s, so at normal time scale this stops at frame 119 (1.983 s), the last
        // one before the trigger is due at frame 120.
        EXPECT_EQ(run.animator->TriggerCount("Kick"), 0);
        run.RunTo(t0, 2.0);
        EXPECT_EQ(run.animator->TriggerCount("Kick"), 1);
        // The trigger was only just set; the animator gets one more frame to enter the state.
        run.Tick();
        EXPECT_EQ(run.animator->CurrentState(), "Kick");

        // 2.4 s: the ball flies.
        run.RunTo(t0, 2.37);
        // Frame 143 (2.383 s), one before the strike at frame 144. Neither the flight nor the
        // steering may have started yet.
        EXPECT_FALSE(run.flight->Animation);
        EXPECT_FALSE(run.steering->TakeInput);
        run.RunTo(t0, 2.4);
        const Engine::AudioEvent* kick = run.audio->LastPlay("Kick");
        ASSERT_NE(kick, nullptr);
        // The tolerance of 0.02 s is a little more than one frame of 0.0167 s.
        EXPECT_NEAR(kick->time - t0, 2.4, 0.02);
        EXPECT_EQ(run.Haptics().PulseCount(), pulses + 1);
        EXPECT_TRUE(run.flight->Animation);
        EXPECT_TRUE(run.steering->TakeInput);
        EXPECT_EQ(game.PlayerData.Settings.Shots, shots + 1);
        // Half a unit of speed for each power level: level 10 adds 5 to the start speed.
        EXPECT_FLOAT_EQ(run.flight->Speed, run.flight->StartSpeed + 0.5f * game.PlayerData.Statistics.PowerLevel);
        const double kickedAt = run.Time();
        run.Tick(3);
        EXPECT_TRUE(Ref(game.InGameUIController.Get()).IsOpen());

        // 3 s after the kick: physics takes the ball.
        EXPECT_TRUE(run.Body().IsKinematic());
        // Counted from the strike, not from the tap. Until then the body is kinematic and the arc
        // moves the ball.
        run.RunTo(kickedAt, 3.0);
        EXPECT_FALSE(run.Body().IsKinematic());

        // First ground contact.
        ASSERT_TRUE(run.RunUntil([&] { return run.ball->HadFirstBounce(); }, 30.0));
        // The root was the steering target during the flight, so it has to be back at the origin
        // once the ball is on its own.
        EXPECT_EQ(Ref(run.flight->ParabolaRoot.Get()).GetTransform().Position(), glm::vec3(0.0f));
        EXPECT_EQ(run.steering->Target.Get(), &run.ball->Object());
        EXPECT_FALSE(run.flight->Animation);
        EXPECT_NEAR(run.BallPosition().z, endZ, 6.0f); // it landed where the arc ends
        const float zBefore = run.Body().Velocity().z;
        // The push of 1000 + 6 x BounceLevel acts in the next physics step.
        EXPECT_TRUE(run.RunUntil([&] { return run.Body().Velocity().z > zBefore + 10.0f; }, 0.05));

        // At rest.
        const int topDistance = game.PlayerData.Statistics.TopDistance;
        ASSERT_TRUE(run.RunUntil([&] { return !run.ball->hasBeenKicked; }, 120.0));
        const glm::vec3 rest = run.BallPosition();
        // The plain reward below holds only for a run without a goal, as a special goal doubles
        // it.
        EXPECT_FALSE(run.ball->HitGoal());
        EXPECT_EQ(run.ball->lastCurrencyReward, Ball::RewardForDistance(rest.z));
        // The cast drops the fraction, so a rest at 123.9 counts as 123, and a longer earlier best
        // stays.
        EXPECT_EQ(game.PlayerData.Statistics.TopDistance, std::max(topDistance, static_cast<int>(rest.z)));
        auto* distanceMarker = run.scene.FindObject("DistanceMarker");
        auto* rewardMarker = run.scene.FindObject("CurrencyRewardMarker");
        ASSERT_TRUE(distanceMarker && rewardMarker);
        EXPECT_TRUE(distanceMarker->ActiveSelf());
        EXPECT_NEAR(distanceMarker->GetTransform().Position().x, rest.x + 0.8f, 0.05f);
        EXPECT_NEAR(rewardMarker->GetTransform().Position().x, rest.x - 0.8f, 0.05f);
        EXPECT_EQ(Ref(distanceMarker->GetComponentInChildren<Engine::WorldText>()).Text(),
                  Ball::FormatDistance(rest.z));
        EXPECT_EQ(Ref(rewardMarker->GetComponentInChildren<Engine::WorldText>()).Text(),
                  "+" + std::to_string(run.ball->lastCurrencyReward));
        // The screens switch within a few frames after the rest, not in the same one.
        run.Tick(3);
        EXPECT_TRUE(Ref(game.GameOverUIController.Get()).IsOpen());
        EXPECT_FALSE(Ref(game.InGameUIController.Get()).IsOpen());
        std::printf("[ kick ] %-12s lands at %6.1f, rests at %6.1f, reward %d\n",
                    std::string(ToString(rating.timing)).c_str(), endZ, rest.z, run.ball->lastCurrencyReward);
    }
}

// The extra taps fall into different phases: 0.5 and 1.5 s lie before the kick animation, 2.2 s
// between its trigger and the strike, and 2.45 s just after the ball has left.
TEST(KickScenario, ASecondTapDuringTheKickChangesNothing)
{
    KickRun run(5);
    run.Tick(20);
    const double t0 = run.TapOn(ETapColor::YELLOW);
    const float endZ = Ref(run.controller->ParabolaEndPoint()).GetTransform().Position().z;
    for (double at : {0.5, 1.5, 2.2, 2.45}) {
        run.RunTo(t0, at);
        run.tap->PerformTap();
        EXPECT_FLOAT_EQ(Ref(run.controller->ParabolaEndPoint()).GetTransform().Position().z, endZ);
        EXPECT_EQ(run.tap->CurrentTappedColor(), ETapColor::YELLOW);
    }
    // Runs well past the strike at 2.4 s, so that a second kick started by an early extra tap
    // could show in the counts.
    run.RunTo(t0, 3.0);
    EXPECT_EQ(run.animator->TriggerCount("Kick"), 1);
    EXPECT_EQ(run.audio->CountPlays("Kick"), 1);
    EXPECT_EQ(PopupWords(run).size(), 1u);
}

// The nearest special goal whose lane is clear of other goals from the landing on, or nullptr.
Code::Game::Goal* ReachableSpecialGoal(KickRun& run, float endZ, float goalWidth)
{
    Code::Game::Goal* best = nullptr;
    for (auto* goal : run.Goals()) {
        if (!goal->HasSpecialCurrecny()) continue;
        const glm::vec3 at = goal->GetTransform().Position();
        bool clear = true;
        for (auto* other : run.Goals()) {
            const glm::vec3 o = other->GetTransform().Position();
            // A goal blocks the lane when it stands between 10 units before the landing and the
            // candidate, and less than goalWidth to the side. With endZ 200 and a candidate at x
            // 5, z 260, a goal at x 10, z 230 blocks (5 < 7.32), while one at x 13 does not (8).
            if (other != goal && o.z > endZ - 10.0f && o.z < at.z && std::abs(o.x - at.x) < goalWidth) clear = false;
        }
        if (clear && (!best || at.z < best->GetTransform().Position().z)) best = goal;
    }
    return best;
}

// Steers into a special goal of the kick and scores.
TEST(KickScenario, SteeringIntoASpecialGoalPaysDoubleAndTwoGems)
{
    KickRun run(3);
    auto& game = *run.controller;
    run.Tick(20);
    // The tap must come before the search for a target, because it decides which goals are
    // special.
    run.TapOn(ETapColor::YELLOW);
    const float endZ = Ref(game.ParabolaEndPoint()).GetTransform().Position().z;
    Code::Game::Goal* target = ReachableSpecialGoal(run, endZ, 7.32f);
    // The layout of this seed has to offer a clear special goal; otherwise the test stops here.
    ASSERT_NE(target, nullptr);
    const glm::vec3 aim = target->GetTransform().Position();

    // Hold the finger where the goal's x lies on the middle third of the screen.
    const auto& input = run.scene.GetInput();
    const float third = static_cast<float>(input.ScreenWidth()) / 3.0f;
    const glm::vec2 range = run.steering->MinMaxPos;
    // The share is the goal's position within the steering range, 0 at its low end and 1 at its
    // high end. With a range of -10 to 10, a goal at x 5 and a screen 900 wide, the share is 0.75
    // and the finger goes to 300 + 225 = 525.
    const float share = (aim.x - range.x) / (range.y - range.x);
    run.scene.GetInput().PointerDown({third + share * third, 200.0f});

    const int accuracy = game.PlayerData.Statistics.Accuracy;
    ASSERT_TRUE(run.RunUntil([&] { return run.ball->HitGoal(); }, 60.0))
        << "the ball rested at " << run.BallPosition().z;
    // The finger stays down for the whole flight and roll, so steering holds its aim until the
    // goal is hit.
    run.scene.GetInput().PointerUp();
    EXPECT_NEAR(run.BallPosition().z, aim.z + 1.0f, 1.5f);
    EXPECT_TRUE(run.ball->ReceiveSpecialCurrency());
    EXPECT_EQ(game.PlayerData.Statistics.Accuracy, accuracy + 1);
    // The special goal pays twice the reward for the distance at which the ball scored.
    EXPECT_EQ(run.ball->lastCurrencyReward, 2 * Ball::RewardForDistance(run.BallPosition().z));
    const std::vector<std::string> words = PopupWords(run);
    EXPECT_NE(std::find(words.begin(), words.end(), "GOAL!!!"), words.end());
    EXPECT_EQ(run.audio->CountPlays("Cheer"), 1);

    auto& gameOver = Ref(game.GameOverUIController.Get());
    const double at = run.Time();
    // After a goal the result screen waits about 3 s, unlike after a plain rest, where it opens
    // within a few frames. The two checks bracket that delay.
    run.RunTo(at, 2.9);
    EXPECT_FALSE(gameOver.IsOpen());
    run.RunTo(at, 3.2);
    EXPECT_TRUE(gameOver.IsOpen());

    // The pending reward and both balances are read first, so the payout below is measured as a
    // difference.
    const int soft = game.PlayerData.Inventory.SoftCurrency;
    const int hard = game.PlayerData.Inventory.HardCurrency;
    const int reward = run.ball->lastCurrencyReward;
    // Called directly to pay out the pending reward without going through the result screen.
    run.ball->AddFinalCurrecny();
    EXPECT_EQ(game.PlayerData.Inventory.SoftCurrency, soft + reward);
    EXPECT_EQ(game.PlayerData.Inventory.HardCurrency, hard + 2);
}

// Distances and rewards by rating and power level, without steering, each the mean of three
// runs (the table of the notes).
TEST(KickScenario, PowerLengthensTheKickAndAPerfectTapBeatsABadOne)
{
    constexpr int kRuns = 3;
    std::printf("[ table ] power  rating      end    rest  reward  goals\n");
    // Starts at zero, so the first power level only has to come to rest beyond the origin.
    float lastPerfect = 0.0f;
    for (int power : {1, 10, 50, 99}) {
        float badRest = 0.0f;
        float perfectRest = 0.0f;
        for (const Rating& rating : Ratings()) {
            float end = 0.0f, rest = 0.0f;
            int reward = 0, goals = 0;
            for (int seed = 1; seed <= kRuns; ++seed) {
                // Seeds 21 to 23 are reused for each power and rating, so the compared means come
                // from the same set of layouts.
                KickRun run(static_cast<std::uint64_t>(20 + seed));
                // Set before the tap, which uses the power level to place the end of the arc.
                run.controller->PlayerData.Statistics.PowerLevel = power;
                run.Tick(10 + 17 * seed); // a different moment of the sweep
                ASSERT_TRUE(run.PlayRun(rating.color));
                // Keeps the value of the last run and is only printed, while rest adds up to a
                // mean and reward to a sum that is divided when printed.
                end = Ref(run.controller->ParabolaEndPoint()).GetTransform().Position().z;
                rest += run.BallPosition().z / kRuns;
                reward += run.ball->lastCurrencyReward;
                goals += run.ball->HitGoal() ? 1 : 0;
                // Runs that hit a goal are left out because a special goal doubles the reward and
                // would break the upper bound.
                if (power == 1 && rating.timing != ETapTiming::BAD && !run.ball->HitGoal()) {
                    // A new player's good kick earns about the first upgrade (1000) in one or two runs.
                    EXPECT_GE(run.ball->lastCurrencyReward, 500);
                    EXPECT_LE(run.ball->lastCurrencyReward, 1500);
                }
            }
            std::printf("[ table ] %5d  %-9s %6.0f  %6.0f  %6d  %d/%d\n", power,
                        std::string(ToString(rating.timing)).c_str(), end, rest, reward / kRuns, goals, kRuns);
            // The two middle ratings are only printed; the checks after the loop need just the
            // worst and the best.
            if (rating.timing == ETapTiming::BAD) badRest = rest;
            if (rating.timing == ETapTiming::PERFECT) perfectRest = rest;
        }
        EXPECT_GT(perfectRest, badRest) << "power " << power;
        // Each higher power level must also carry a perfect kick further than the level before it.
        EXPECT_GT(perfectRest, lastPerfect) << "power " << power;
        lastPerfect = perfectRest;
    }
}

} // namespace
