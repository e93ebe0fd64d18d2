// What made a kick long, on real runs: the details view's flight, bounces, dunes and roll add up
// to the distance the game-over card shows, on runs with and without goals, dunes and steering.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/ui/TextLabel.h"
#include "game/core/Goal.h"
#include "game/ghost/KickDetailsView.h"
#include "game/ghost/KickRecorder.h"
#include "tests/support/KickRun.h"

namespace {

using namespace Code::Game::Ghost;
using Code::Game::TimedTap::ETapColor;
using KickScenario::KickRun;
using KickScenario::Ref;

// "+1,234" / "-5" / "880" as a number.
long long Number(std::string text)
{
    // std::stoll stops at the first character that is not a digit, so "+1,234" would read as 1
    // with its comma left in. A leading sign is accepted; a text without digits throws.
    text.erase(std::remove(text.begin(), text.end(), ','), text.end());
    return std::stoll(text);
}

// Left and Right hold a fixed side, while IntoGoal aims at the goal GoalAhead finds and does not
// steer if there is none.
enum class Steer { None, Left, Right, IntoGoal };

struct Case {
    std::uint64_t seed;
    int power;
    ETapColor color;
    Steer steer;
};

// Holds the finger over the steering zone where `x` lies (the middle third of the screen).
void HoldAt(KickRun& run, float x)
{
    const auto& input = run.scene.GetInput();
    const float third = static_cast<float>(input.ScreenWidth()) / 3.0f;
    const glm::vec2 range = run.steering->MinMaxPos;
    // Turns x into a share of the steering range, whose x and y are its lower and upper ends. With
    // a range of -10 to 10, x = 5 gives 0.75, and on a screen 900 wide the finger goes to 300 +
    // 0.75 * 300 = 525. Clamping keeps a target beyond the range at the edge of the middle third.
    const float share = std::clamp((x - range.x) / (range.y - range.x), 0.0f, 1.0f);
    run.scene.GetInput().PointerDown({third + share * third, 200.0f});
}

// The nearest special goal ahead of the landing.
const Code::Game::Goal* GoalAhead(KickRun& run, float endZ)
{
    // Stays null when no special goal lies beyond endZ, so callers must check the result.
    const Code::Game::Goal* best = nullptr;
    for (auto* goal : run.Goals()) {
        const float z = goal->GetTransform().Position().z;
        if (goal->HasSpecialCurrecny() && z > endZ && (!best || z < best->GetTransform().Position().z)) best = goal;
    }
    return best;
}

TEST(BreakdownScenario, ThePartsAddUpToTheShownDistanceOnRunsWithGoalsDunesAndSteering)
{
    const Case cases[] = {
        {7, 1, ETapColor::ORANGEYELLOW, Steer::None}, {21, 10, ETapColor::RED, Steer::None},
        {22, 50, ETapColor::YELLOW, Steer::Left},     {5, 99, ETapColor::ORANGE, Steer::Right},
        {3, 1, ETapColor::YELLOW, Steer::IntoGoal},   {4, 10, ETapColor::YELLOW, Steer::IntoGoal},
    };
    // Both counts are checked after the loop, so the sums cannot pass merely because no run ever
    // met a dune or a goal.
    int withDunes = 0;
    int withGoal = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("seed " + std::to_string(c.seed) + " power " + std::to_string(c.power));
        KickRun run(c.seed);
        run.controller->PlayerData.Statistics.PowerLevel = c.power;
        run.Tick(20);
        run.TapOn(c.color);
        // Read after the tap, since the arc belongs to this kick. It is used both to choose a goal
        // beyond the landing and to judge the length of the flight.
        const float endZ = Ref(run.controller->ParabolaEndPoint()).GetTransform().Position().z;
        // Four fifths of the limit, which keeps the finger inside the steering range instead of at
        // its edge.
        if (c.steer == Steer::Left) HoldAt(run, run.steering->MinMaxPos.x * 0.8f);
        if (c.steer == Steer::Right) HoldAt(run, run.steering->MinMaxPos.y * 0.8f);
        if (c.steer == Steer::IntoGoal)
            if (const auto* goal = GoalAhead(run, endZ)) HoldAt(run, goal->GetTransform().Position().x);
        ASSERT_TRUE(run.RunUntil([&] { return Ref(run.controller->GameOverUIController.Get()).IsOpen(); }, 300.0));
        // The finger has been down for the whole run and is lifted only once the game-over screen
        // is open.
        run.scene.GetInput().PointerUp();
        run.Tick(2);

        auto& view = Ref(run.scene.FindObjectOfType<KickDetailsView>(true));
        auto& screen = Ref(run.controller->GameOverUIController.Get());
        const KickBreakdown& b = Ref(run.scene.FindObjectOfType<KickRecorder>(true)).Breakdown();
        const long long shown = Number(Ref(screen.distanceText.Get()).Text());
        // Adds the numbers as printed, not the floats behind them. Rounding each part alone would
        // not do: four parts of 10.4 make 41.6, shown as 42, but four printed tens make only 40.
        const long long sum = Number(view.Value(KickDetailsView::Flight)) +
                              Number(view.Value(KickDetailsView::Bounces)) +
                              Number(view.Value(KickDetailsView::Dunes)) + Number(view.Value(KickDetailsView::Roll));
        EXPECT_EQ(sum, shown);
        EXPECT_EQ(Number(view.Value(KickDetailsView::Distance)), shown);
        // With the arc ending at 120 the flight must exceed 0.8 * (120 - 20) = 80.
        EXPECT_GT(b.flight, 0.8f * (endZ - 20.0f)) << "the flight reaches about the end of the arc";
        EXPECT_GE(b.bounces, 0.0f);
        EXPECT_GE(b.dunes, 0.0f);
        // The tap line reads as the popup's words, not the rating's inner name.
        EXPECT_FALSE(b.tapRating.empty());
        EXPECT_FALSE(b.tapWord.empty());
        EXPECT_NE(view.Value(KickDetailsView::Tap).find(b.tapWord), std::string::npos);
        EXPECT_EQ(view.Value(KickDetailsView::Tap).find("WELLDONE"), std::string::npos);
        if (c.steer == Steer::None) {
            EXPECT_LT(b.sideways, 1.0f);
        }
        // Runs steered to a fixed side must drift clearly more than the unsteered ones. IntoGoal
        // has no bound, as its goal may lie straight ahead.
        if (c.steer == Steer::Left || c.steer == Steer::Right) {
            EXPECT_GT(b.sideways, 3.0f);
        }
        EXPECT_EQ(b.goal, run.ball->HitGoal());
        if (b.goal) {
            // The goal's line shows half of the run's reward in whole coins, so a reward of 500
            // reads as 250.
            EXPECT_EQ(Number(view.Value(KickDetailsView::Goal)), run.ball->lastCurrencyReward / 2);
        }
        withDunes += b.dunes > 0.5f ? 1 : 0;
        withGoal += b.goal ? 1 : 0;
        std::printf("[ details ] seed %2llu power %2d %-12s flight %5.0f bounces %4.0f dunes %4.0f roll %4.0f "
                    "sideways %4.0f goal %d = %lld\n",
                    static_cast<unsigned long long>(c.seed), c.power, std::string(ToString(c.color)).c_str(), b.flight,
                    b.bounces, b.dunes, b.roll, b.sideways, b.goal ? 1 : 0, shown);
    }
    EXPECT_GE(withDunes, 1) << "some run crossed a dune";
    EXPECT_GE(withGoal, 1) << "some run scored";
}

} // namespace
