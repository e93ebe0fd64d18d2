// A new best distance handed to the leaderboard adapter reaches the backend's leaderboard as the
// statistic of that name while the game is logged in, and stays local otherwise.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/LogCapture.h"
#include "engine/platform/DeviceId.h"
#include "FakeService.h"
#include "GameRun.h"
#include "LocalService.h"
#include "tests/support/TempFolder.h"

namespace BackendTests {
namespace {

TEST(LeaderboardTest, ABestDistanceIsSubmittedToTheLeaderboardWhileLoggedIn)
{
    LocalService backend;
    TestSupport::TempFolder data;
    Engine::LogCapture log;
    GameRun game(data.Path(), backend.GameSettings());
    ASSERT_TRUE(game.FramesUntil([&] { return game.Service().IsAuthenticated(); }));
    ASSERT_TRUE(game.Settle());

    Engine::LeaderboardAdapter& leaderboard = game.Platform().Leaderboard();
    ASSERT_TRUE(leaderboard.HasSubmitter());
    leaderboard.SubmitScore(game.Platform().GetSettings().LeaderboardId(), 4321);
    ASSERT_TRUE(game.Settle());
    EXPECT_EQ(backend.Statistics(game.DeviceId())["highscore_distance"], 4321);

    const nlohmann::json board = backend.Call(
        "GetLeaderboard", {{"StatisticName", "highscore_distance"}, {"StartPosition", 0}, {"MaxResultsCount", 10}},
        backend.Login(game.DeviceId()));
    ASSERT_EQ(board["data"]["Leaderboard"].size(), 1u);
    EXPECT_EQ(board["data"]["Leaderboard"][0]["PlayFabId"], game.Service().ID());
    EXPECT_EQ(board["data"]["Leaderboard"][0]["StatValue"], 4321);

    // Beyond the statistic's range the score is sent as its largest value.
    leaderboard.SubmitScore("highscore_distance", std::int64_t{1} << 40);
    ASSERT_TRUE(game.Settle());
    EXPECT_EQ(backend.Statistics(game.DeviceId())["highscore_distance"], std::numeric_limits<std::int32_t>::max());
    EXPECT_FALSE(log.Contains(Engine::LogLevel::Error, "UpdatePlayerStatistics"));
}

TEST(LeaderboardTest, WithoutALoginTheScoreStaysLocal)
{
    TestSupport::TempFolder data;
    Engine::LogCapture log;
    GameRun game(data.Path(), {});
    game.Platform().Leaderboard().SubmitScore("highscore_distance", 812);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info,
                             "Leaderboard: not logged in; score 812 for \"highscore_distance\" stays local"));
    EXPECT_EQ(game.Http().PendingCount(), 0u);
}

// A reinstall's first best, made before the pull has brought the player's real best, would lower the
// player's place on the board: it stays local; a best after the merge goes out.
TEST(LeaderboardTest, ABestBeforeTheProfileMetTheBackendStaysLocal)
{
    LocalService backend;
    FakeService wire(backend.BaseUrl());
    TestSupport::TempFolder data;
    const std::string device = Engine::DeviceId(data.Path()).Value();
    backend.SetStatistics(device, {{"highscore_distance", 3000}, {"top_distance", 3000}});
    wire.Hold("GetPlayerStatistics");
    Engine::LogCapture log;
    Engine::Settings::Overrides settings = backend.GameSettings();
    settings.emplace_back("backend_base_url", wire.BaseUrl());
    GameRun game(data.Path(), settings);
    game.patience = std::chrono::milliseconds(1);
    ASSERT_TRUE(game.FramesUntil([&] { return wire.Waiting("GetPlayerStatistics") == 1; }));

    game.Platform().Leaderboard().SubmitScore("highscore_distance", 282);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "score 282 for \"highscore_distance\" stays local"));
    wire.Release("GetPlayerStatistics");
    ASSERT_TRUE(game.FramesUntil([&] { return game.Service().ProfileSynced(); }));
    ASSERT_TRUE(game.Settle());
    EXPECT_EQ(backend.Statistics(device)["highscore_distance"], 3000);

    game.Platform().Leaderboard().SubmitScore("highscore_distance", 3100);
    ASSERT_TRUE(game.Settle());
    EXPECT_EQ(backend.Statistics(device)["highscore_distance"], 3100);
}

TEST(LeaderboardTest, TheSubmitterLeavesWithTheService)
{
    TestSupport::TempFolder data;
    GameRun game(data.Path(), {});
    ASSERT_TRUE(game.Platform().Leaderboard().HasSubmitter());
    game.Scene().Destroy(game.Service());
    game.Frame();
    EXPECT_FALSE(game.Platform().Leaderboard().HasSubmitter());
}

} // namespace
} // namespace BackendTests
