/*
 * Checks that a score is recorded whether or not a submitter is installed, and is handed to the
 * submitter once there is one.
 */
#include "engine/platform/LeaderboardAdapter.h"

#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"

namespace Engine {
namespace {

TEST(LeaderboardAdapter, SubmissionsGoToTheInstalledSubmitter)
{
    LeaderboardAdapter leaderboard;
    LogCapture log;
    leaderboard.SubmitScore("highscore_distance", 1200);
    EXPECT_TRUE(log.Contains("no submitter installed"));

    std::vector<std::pair<std::string, std::int64_t>> sent;
    leaderboard.SetSubmitter([&](const std::string& id, std::int64_t score) { sent.emplace_back(id, score); });
    leaderboard.SubmitScore("highscore_distance", 1500);

    // The 1200 score stays recorded with sent false and is not replayed when the submitter
    // arrives, so `sent` holds just the 1500 one.
    ASSERT_EQ(leaderboard.Submissions().size(), 2u);
    EXPECT_FALSE(leaderboard.Submissions()[0].sent);
    EXPECT_TRUE(leaderboard.Submissions()[1].sent);
    EXPECT_EQ(leaderboard.Submissions()[1].score, 1500);
    EXPECT_EQ(sent, (std::vector<std::pair<std::string, std::int64_t>>{{"highscore_distance", 1500}}));
}

} // namespace
} // namespace Engine
