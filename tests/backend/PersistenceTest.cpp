#include "BackendFixture.h"
#include "engine/core/LogCapture.h"

namespace Backend::Testing {
namespace {

class PersistenceTest : public BackendFixture {};

TEST_F(PersistenceTest, PlayersSurviveARestartOnTheSameDatabase)
{
    StartService();
    const Player player = Login("reinstall-device");
    ASSERT_EQ(Call("UpdatePlayerStatistics", {{"Statistics", {{{"StatisticName", "top_distance"}, {"Value", 4321}}}}},
                   player.ticket)
                  .status,
              200);
    ASSERT_EQ(Call("UpdateUserData", {{"Data", {{"currency_soft", "2500"}}}}, player.ticket).status, 200);
    StopService();

    StartService();
    // The ticket of the earlier run still works until it expires.
    EXPECT_EQ(Call("GetUserData", nlohmann::json::object(), player.ticket).status, 200);

    const Reply again =
        Call("LoginWithCustomID", {{"TitleId", "KICK0"}, {"CustomId", "reinstall-device"}, {"CreateAccount", false}});
    ASSERT_EQ(again.status, 200) << again.body.dump();
    EXPECT_EQ(again.Data()["PlayFabId"], player.playFabId);
    EXPECT_FALSE(again.Data()["NewlyCreated"].get<bool>());
    const std::string ticket = again.Data()["SessionTicket"];

    const Reply statistics = Call("GetPlayerStatistics", nlohmann::json::object(), ticket);
    EXPECT_EQ(statistics.Data()["Statistics"][0]["Value"], 4321);
    const Reply data = Call("GetUserData", nlohmann::json::object(), ticket);
    EXPECT_EQ(data.Data()["Data"]["currency_soft"]["Value"], "2500");
    EXPECT_EQ(data.Data()["DataVersion"], 1);
}

TEST_F(PersistenceTest, NodesSharingADatabaseServeEachOthersPlayers)
{
    if (!OnPostgres()) {
        GTEST_SKIP() << "one process owns a SQLite file; nodes share a PostgreSQL database";
    }
    StartService();
    LocalBackendService other;
    ASSERT_GT(other.Start(options), 0);
    httplib::Client otherClient("127.0.0.1", other.Port());
    const Player player = Login("roaming");
    ASSERT_EQ(Call("UpdateUserData", {{"Data", {{"kit", "red"}}}}, player.ticket).status, 200);
    // The ticket from the first node works on the second, and sees what the first wrote.
    const auto read =
        otherClient.Post("/Client/GetUserData", {{"X-Authorization", player.ticket}}, "{}", "application/json");
    ASSERT_TRUE(read);
    ASSERT_EQ(read->status, 200) << read->body;
    EXPECT_EQ(nlohmann::json::parse(read->body)["data"]["Data"]["kit"]["Value"], "red");
    const auto write =
        otherClient.Post("/Client/UpdatePlayerStatistics", {{"X-Authorization", player.ticket}},
                         R"({"Statistics":[{"StatisticName":"top_distance","Value":77}]})", "application/json");
    ASSERT_TRUE(write);
    EXPECT_EQ(write->status, 200) << write->body;
    EXPECT_EQ(Call("GetPlayerStatistics", nlohmann::json::object(), player.ticket).Data()["Statistics"][0]["Value"],
              77);
}

TEST_F(PersistenceTest, ADatabaseFromANewerServiceIsLeftAlone)
{
    if (OnPostgres()) {
        // The tables as a first start leaves them, then a schema version from the future.
        StartService();
        StopService();
        QueryStore("UPDATE kick_schema SET version = 99");
    } else {
        QueryStore("PRAGMA user_version = 99");
    }
    Engine::LogCapture log;
    LocalBackendService service;
    EXPECT_EQ(service.Start(options), 0);
    EXPECT_FALSE(service.IsRunning());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "newer version"));
}

// A database an earlier service wrote (schema 2: no mark of which accounts are on the boards) is
// brought up to date at start: an account whose logins were all unlinked leaves the boards.
TEST_F(PersistenceTest, AnOlderDatabaseLeavesItsUnreachableAccountsOffTheBoards)
{
    options.rateLimitPerSecond = 0;
    StartService();
    const Player moved = Login("moved");
    const Player kept = Login("kept");
    for (const auto& [player, value] : {std::pair{moved, 900}, std::pair{kept, 800}}) {
        ASSERT_EQ(Call("UpdatePlayerStatistics",
                       {{"Statistics", {{{"StatisticName", "top_distance"}, {"Value", value}}}}}, player.ticket)
                      .status,
                  200);
    }
    ASSERT_EQ(Call("UnlinkCustomID", nlohmann::json::object(), moved.ticket).status, 200);
    StopService();
    // Back to the earlier schema, where the unlinked account's row still stood on the board.
    QueryStore("DROP INDEX statistics_by_board");
    QueryStore("ALTER TABLE statistics DROP COLUMN listed");
    QueryStore("CREATE INDEX statistics_by_rank ON statistics (title_id, name, value DESC, changed_at, player_id)");
    QueryStore(OnPostgres() ? "UPDATE kick_schema SET version = 2" : "PRAGMA user_version = 2");

    StartService();
    const Reply board = Call("GetLeaderboard", {{"StatisticName", "top_distance"}}, kept.ticket);
    ASSERT_EQ(board.Data()["Leaderboard"].size(), 1u) << board.body.dump();
    EXPECT_EQ(board.Data()["Leaderboard"][0]["PlayFabId"], kept.playFabId);
    EXPECT_EQ(QueryStore(OnPostgres() ? "SELECT version FROM kick_schema" : "PRAGMA user_version").at(0).at(0), "3");
}

TEST_F(PersistenceTest, AnUnopenableDatabaseFailsTheStartWithALogLine)
{
    // A folder that is not there, or a server nobody runs.
    options.databasePath = OnPostgres() ? "postgresql://kick:secret@127.0.0.1:1/none"
                                        : (DatabasePath().parent_path() / "missing-folder" / "players.sqlite").string();
    Engine::LogCapture log;
    LocalBackendService service;
    EXPECT_EQ(service.Start(options), 0);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Backend: cannot open the player database"));
    for (const std::string& line : log.Texts()) {
        EXPECT_EQ(line.find("secret"), std::string::npos) << "a password reached the log: " << line;
    }
}

TEST_F(PersistenceTest, ABusyPortFailsTheStart)
{
    StartService();
    BackendOptions second = options;
    second.port = Port();
    second.databasePath = (DatabasePath().parent_path() / "second.sqlite").string();
    Engine::LogCapture log;
    LocalBackendService service;
    EXPECT_EQ(service.Start(second), 0);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Backend: cannot listen on"));
}

} // namespace
} // namespace Backend::Testing
