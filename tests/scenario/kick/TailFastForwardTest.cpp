#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "game/kick/TailFastForward.h"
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
};

struct Case {
    std::uint64_t seed;
    ETapColor color;
    int power = 1;
    int bounce = 1;
};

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
        tail.SetTuning(normal);
    }
    Outcome o;
    run.TapOn(c.color);
    auto& gameOver = Ref(run.controller->GameOverUIController.Get());
    double endedAt = -1.0;
    o.ended = run.RunUntil(
        [&] {
            o.maxScale = std::max(o.maxScale, run.scene.Time().TimeScale());
            if (endedAt < 0.0 && run.ball->grounded) endedAt = run.scene.Time().UnscaledTime();
            return gameOver.IsOpen();
        },
        240.0);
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

// The hurried tail changes only how long it takes to watch: the same seeds and taps rest within
// one fixed step of travel of where they rest at normal speed, with the same reward and the same
// statistics, and the run ends about four times sooner after the last bounce or dune, within 2 s
// of real time for the usual tails (a goal then
// keeps its 3 s of celebration before the card). A roll whose end passes or nears a goal's mouth
// could still have gone in: that end is watched at normal speed.
TEST(TailFastForward, HurriesTheSlowRollWithoutChangingTheRun)
{
    const Case cases[] = {{11, ETapColor::RED},           {11, ETapColor::YELLOW},       {3, ETapColor::ORANGE},
                          {7, ETapColor::ORANGEYELLOW},   {23, ETapColor::YELLOW, 4, 4}, {42, ETapColor::RED, 4, 4},
                          {5, ETapColor::ORANGE, 10, 20}, {9, ETapColor::YELLOW, 25, 10}};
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
        EXPECT_LE(glm::length(hurried.rest - today.rest), oneStep + 1e-4f);
        EXPECT_EQ(hurried.goal, today.goal);
        EXPECT_EQ(hurried.reward, today.reward);
        EXPECT_EQ(hurried.stats.TopDistance, today.stats.TopDistance);
        EXPECT_EQ(hurried.stats.TopHeight, today.stats.TopHeight);
        EXPECT_EQ(hurried.stats.TopSpeed, today.stats.TopSpeed);
        EXPECT_EQ(hurried.stats.Accuracy, today.stats.Accuracy);
        EXPECT_EQ(today.maxScale, 1.0f);
        EXPECT_LE(hurried.maxScale, 4.0f);
        if (!today.endsAtAGoal) {
            // Four times as fast, less the short ease-in and the two-steps-a-frame end: the usual
            // tails of 6 to 6.5 s take well under 2 s; the longest rolls of strong bounces a little more.
            EXPECT_LT(hurried.tailRealSeconds, today.tailRealSeconds / 4.0 + 0.25);
            if (today.tailRealSeconds < 6.8) {
                EXPECT_LT(hurried.tailRealSeconds, 2.0);
            }
        }
    }
}

} // namespace
