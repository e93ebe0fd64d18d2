#include <sqlite3.h>

#include "BackendFixture.h"
#include "engine/core/LogCapture.h"

namespace Backend::Testing {
namespace {

class PersistenceTest : public BackendFixture {};

TEST_F(PersistenceTest, PlayersSurviveARestartOnTheSameDatabase) {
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

    const Reply again = Call("LoginWithCustomID",
                             {{"TitleId", "KICK0"}, {"CustomId", "reinstall-device"}, {"CreateAccount", false}});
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

TEST_F(PersistenceTest, ADatabaseFromANewerServiceIsLeftAlone) {
    {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(DatabasePath().c_str(), &raw), SQLITE_OK);
        std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
        ASSERT_EQ(sqlite3_exec(db.get(), "PRAGMA user_version = 99", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    Engine::LogCapture log;
    LocalBackendService service;
    EXPECT_EQ(service.Start(options), 0);
    EXPECT_FALSE(service.IsRunning());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "newer version"));
}

TEST_F(PersistenceTest, AnUnopenableDatabaseFailsTheStartWithALogLine) {
    options.databasePath = (DatabasePath().parent_path() / "missing-folder" / "players.sqlite").string();
    Engine::LogCapture log;
    LocalBackendService service;
    EXPECT_EQ(service.Start(options), 0);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Backend: cannot open the player database"));
}

TEST_F(PersistenceTest, ABusyPortFailsTheStart) {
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
