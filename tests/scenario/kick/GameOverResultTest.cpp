#include <gtest/gtest.h>

#include <string>

#include "engine/ui/TextLabel.h"
#include "game/ui/GameOverUIController.h"
#include "tests/support/KickRun.h"

namespace {

using namespace Code::Game::TimedTap;
using KickScenario::KickRun;
using KickScenario::Ref;

std::string Text(const Engine::Handle<Engine::UI::TextLabel>& label) { return Ref(label.Get()).Text(); }

// The result card of a real run: a new best reads the same on both lines and is celebrated; a run
// short of the best shows the stored best and no banner; the reward counts up to the pending amount.
TEST(GameOverResult, ANewBestReadsAsItsDistanceAndIsCelebrated)
{
    for (const int best : {0, 100000}) {
        SCOPED_TRACE("best before the kick " + std::to_string(best));
        KickRun run(7);
        run.controller->PlayerData.Statistics.TopDistance = best;
        run.Tick(30);
        ASSERT_TRUE(run.PlayRun(ETapColor::ORANGEYELLOW));
        auto& screen = Ref(run.controller->GameOverUIController.Get());
        run.RunTo(run.Time(), 0.1);
        const int counting = std::stoi(Text(screen.rewardText).substr(1));
        EXPECT_GT(counting, 0) << "counting up";
        EXPECT_LT(counting, run.ball->lastCurrencyReward);
        run.RunTo(run.Time(), 1.5);
        const bool newBest = best == 0;
        const std::string distance = Text(screen.distanceText);
        EXPECT_EQ(distance, Code::Game::Parabola::Ball::FormatDistance(run.BallPosition().z));
        EXPECT_EQ(Text(screen.bestText), newBest ? distance : "100,000");
        EXPECT_EQ(Ref(screen.newBestBanner.Get()).ActiveSelf(), newBest);
        EXPECT_FALSE(Ref(screen.gemLine.Get()).ActiveSelf());
        EXPECT_EQ(Text(screen.rewardText), "+" + std::to_string(run.ball->lastCurrencyReward));
    }
}

} // namespace
