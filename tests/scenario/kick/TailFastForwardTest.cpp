#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "game/parabola/TailFastForward.h"
#include "tests/support/KickRun.h"

namespace {

using namespace Code::Game::TimedTap;
using Code::Game::Parabola::TailFastForward;
using KickScenario::KickRun;
using KickScenario::Ref;

struct Outcome {
    glm::vec3 rest{0.0f};
    int reward = 0;
    Code::Game::PlayerStatistics stats;
    double tailRealSeconds = 0.0; // from the last bounce or dune to the end of the run
    bool goal = false;
    bool endsAtAGoal = false; // its last units roll past or up to a goal's mouth: watched at normal speed
    float maxScale = 1.0f;
    bool ended = false;
    float lateralStep = 0.0f; // how far the finger moves the ball sideways in a fixed step at the end
};

struct Case {
    std::uint64_t seed;
    ETapColor color;
    int power = 1;
    int bounce = 1;
    std::optional<float> steerTo = std::nullopt; // a finger held once the ball rolls slowly, aiming at this x
};

void HoldFingerAt(KickRun& run, float x)
{
    auto& input = run.scene.GetInput();
    const float third = static_cast<float>(input.ScreenWidth()) / 3.0f;
    const glm::vec2 range = run.steering->MinMaxPos;
    input.PointerDown({third + (x - range.x) / (range.y - range.x) * third, 200.0f});
}

Outcome Play(const Case& c, bool fastForward)
{
    KickRun run(c.seed);
    run.controller->PlayerData.Statistics.PowerLevel = c.power;
    run.controller->PlayerData.Statistics.BounceLevel = c.bounce;
    run.Tick(30);
    auto& tail = Ref(run.scene.FindObjectOfType<TailFastForward>());
    if (!fastForward) {
        TailFastForward::Tuning normal = tail.GetTuning();
        normal.maxScale = 1.0f;
        normal.budgetMaxScale = 1.0f;
        tail.SetTuning(normal);
    }
    Outcome o;
    run.TapOn(c.color);
    auto& gameOver = Ref(run.controller->GameOverUIController.Get());
    double endedAt = -1.0;
    bool fingerDown = false;
    o.ended = run.RunUntil(
        [&] {
            // Both runs reach the first slow frame on the same physics step, before any hurry.
            if (c.steerTo && !fingerDown && run.ball->HadFirstBounce() &&
                glm::length(run.Body().Velocity()) < tail.GetTuning().startSpeed) {
                HoldFingerAt(run, *c.steerTo);
                fingerDown = true;
            }
            o.maxScale = std::max(o.maxScale, run.scene.Time().TimeScale());
            if (endedAt < 0.0 && run.ball->grounded) endedAt = run.scene.Time().UnscaledTime();
            return gameOver.IsOpen();
        },
        240.0);
    if (fingerDown) run.scene.GetInput().PointerUp();
    o.lateralStep = std::abs(run.steering->Velocity().x) * run.scene.Time().FixedDelta();
    o.rest = run.BallPosition();
    o.reward = run.ball->lastCurrencyReward;
    o.stats = run.controller->PlayerData.Statistics;
    o.goal = run.ball->HitGoal();
    for (auto* g : run.Goals()) {
        const float ahead = g->GetTransform().Position().z - o.rest.z;
        o.endsAtAGoal |= ahead > -8.0f && ahead < 3.0f;
    }
    o.tailRealSeconds = endedAt - tail.LastBounceRealTime();
    // A goal keeps its celebration before the card; a roll that stops shows the card at once.
    EXPECT_NEAR(run.scene.Time().UnscaledTime() - endedAt, o.goal ? 3.0 : 0.0, 0.05);
    EXPECT_EQ(run.scene.Time().TimeScale(), 1.0f) << "the game-over screen runs at normal speed";
    return o;
}

// The hurried tail changes only how long it takes to watch: the same seeds, taps and steering rest
// within one fixed step of travel of where they rest at normal speed, with the same reward and the
// same statistics, and every run ends within 2 s of real time after its last bounce or dune (a goal
// then keeps its 3 s of celebration before the card): the usual tails, the longest rolls of strong
// bounces, rolls that end beside a goal's mouth, and steered rolls into a goal or at its mouth.
TEST(TailFastForward, HurriesTheSlowRollWithoutChangingTheRun)
{
    const Case cases[] = {{11, ETapColor::RED},
                          {11, ETapColor::YELLOW}, // past the post of the goal at z 205
                          {3, ETapColor::ORANGE},
                          {7, ETapColor::ORANGEYELLOW},
                          {23, ETapColor::YELLOW, 4, 4}, // beside the goal at z 340
                          {42, ETapColor::RED, 4, 4},    // beside the goal at z 540
                          {5, ETapColor::ORANGE, 10, 20},
                          {9, ETapColor::YELLOW, 25, 10},
                          {51, ETapColor::ORANGEYELLOW, 25, 10},
                          {73, ETapColor::YELLOW, 60, 80},       // the longest roll: 8.5 s at normal speed
                          {11, ETapColor::YELLOW, 1, 1, 5.5f},   // steered into the goal at z 205
                          {11, ETapColor::YELLOW, 1, 1, 14.0f},  // steered past its far post
                          {23, ETapColor::YELLOW, 4, 4, -12.5f}, // steered into the goal at z 340
                          {42, ETapColor::RED, 4, 4, -12.5f},    // a goal before the tail
                          {42, ETapColor::RED, 4, 4, -14.0f}};   // steered onto a post
    const float oneStep = Code::Game::Parabola::Ball::kStopSpeed * 0.02f;
    for (const Case& c : cases) {
        SCOPED_TRACE("seed " + std::to_string(c.seed) + " " + std::string(ToString(c.color)));
        const Outcome today = Play(c, false);
        const Outcome hurried = Play(c, true);
        ASSERT_TRUE(today.ended && hurried.ended);
        std::printf("seed %llu %s power %d bounce %d%s: rest z %.3f / %.3f, tail %.2f s -> %.2f s, scale up to %.1f\n",
                    static_cast<unsigned long long>(c.seed), std::string(ToString(c.color)).c_str(), c.power, c.bounce,
                    today.goal          ? " (goal)"
                    : today.endsAtAGoal ? " (ends at a goal)"
                                        : "",
                    today.rest.z, hurried.rest.z, today.tailRealSeconds, hurried.tailRealSeconds, hurried.maxScale);
        EXPECT_LE(std::abs(hurried.rest.z - today.rest.z), oneStep + 1e-4f);
        EXPECT_LE(std::abs(hurried.rest.x - today.rest.x), std::max(today.lateralStep, hurried.lateralStep) + 1e-4f);
        EXPECT_EQ(hurried.goal, today.goal);
        EXPECT_EQ(hurried.reward, today.reward);
        EXPECT_EQ(hurried.stats.TopDistance, today.stats.TopDistance);
        EXPECT_EQ(hurried.stats.TopHeight, today.stats.TopHeight);
        EXPECT_EQ(hurried.stats.TopSpeed, today.stats.TopSpeed);
        EXPECT_EQ(hurried.stats.Accuracy, today.stats.Accuracy);
        EXPECT_EQ(today.maxScale, 1.0f);
        EXPECT_LE(hurried.maxScale, 6.0f);
        EXPECT_LT(hurried.tailRealSeconds, 2.0);
    }
}

} // namespace
