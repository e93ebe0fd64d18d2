// The profile mirrored to the real local backend over loopback: what each kind of start pushes or
// pulls, how pulled values merge into the profile, and saves made while pulls are on their way.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/LogCapture.h"
#include "engine/platform/PreferencesStore.h"
#include "FakeService.h"
#include "GameRun.h"
#include "LocalService.h"
#include "tests/support/TempFolder.h"

namespace BackendTests {
namespace {

using Json = nlohmann::json;
using Statistics = std::map<std::string, long long>;
using UserData = std::map<std::string, std::string>;

const char* const kStatisticOrder[] = {"top_distance", "top_height",   "top_speed",   "top_accuracy",
                                       "level_power",  "level_bounce", "level_player"};

bool Logged(const Engine::LogCapture& log, const char* text) { return log.Contains(Engine::LogLevel::Info, text); }

bool BothPushesAnswered(const Engine::LogCapture& log)
{
    return Logged(log, "PlayFab: Updated statistics!") && Logged(log, "Playfab: Updated player inventory!");
}

// A device whose backend account holds a profile from an earlier install.
void SeedEarlierInstall(const LocalService& backend, const std::string& deviceId)
{
    backend.SetStatistics(deviceId, {{"top_distance", 1234},
                                     {"top_height", 56},
                                     {"top_speed", 78},
                                     {"top_accuracy", 3},
                                     {"level_power", 7},
                                     {"level_bounce", 5},
                                     {"level_player", 6}});
    backend.SetUserData(deviceId, {{"currency_soft", "1500"},
                                   {"currency_hard", "4"},
                                   {"unlocked_clothing", "1001"},
                                   {"unlocked_football", "1100000000000000"}});
}

void ExpectEarlierInstallIn(const Code::Game::PlayerData& profile)
{
    EXPECT_EQ(profile.Statistics.TopDistance, 1234);
    EXPECT_EQ(profile.Statistics.TopHeight, 56);
    EXPECT_EQ(profile.Statistics.TopSpeed, 78);
    EXPECT_EQ(profile.Statistics.Accuracy, 3);
    EXPECT_EQ(profile.Statistics.PowerLevel, 7);
    EXPECT_EQ(profile.Statistics.BounceLevel, 5);
    EXPECT_EQ(profile.Statistics.Level, 6);
    EXPECT_EQ(profile.Inventory.SoftCurrency, 1500);
    EXPECT_EQ(profile.Inventory.HardCurrency, 4);
    EXPECT_EQ(profile.Inventory.ClothingUnlockedData, "1001000000000000");
    EXPECT_EQ(profile.Inventory.FootballUnlockedData, "1100000000000000");
}

std::string DeviceIdOf(const TestSupport::TempFolder& dataFolder)
{
    return Engine::DeviceId(dataFolder.Path()).Value();
}

TEST(SyncTest, FirstStartEverPushesTheDefaultProfile)
{
    LocalService backend;
    FakeService wire(backend.BaseUrl()); // records what goes over the wire
    TestSupport::TempFolder data;
    Engine::LogCapture log;
    Engine::Settings::Overrides settings = backend.GameSettings();
    settings.emplace_back("backend_base_url", wire.BaseUrl());
    GameRun game(data.Path(), settings);

    ASSERT_TRUE(game.FramesUntil([&] { return BothPushesAnswered(log); }));
    EXPECT_TRUE(Logged(log, "Playfab: UserAuthenticated(True)"));
    EXPECT_TRUE(game.Service().IsAuthenticated());
    EXPECT_FALSE(game.Service().ID().empty());

    const Statistics statistics = backend.Statistics(game.DeviceId());
    EXPECT_EQ(statistics, (Statistics{{"top_distance", 0},
                                      {"top_height", 0},
                                      {"top_speed", 0},
                                      {"top_accuracy", 0},
                                      {"level_power", 1},
                                      {"level_bounce", 1},
                                      {"level_player", game.Controller().PlayerData.Statistics.Level}}));
    EXPECT_EQ(backend.UserData(game.DeviceId()), (UserData{{"currency_soft", "0"},
                                                           {"currency_hard", "0"},
                                                           {"unlocked_clothing", "1000000000000000"},
                                                           {"unlocked_football", "1000000000000000"}}));

    // On the wire: a login without a ticket, then the seven statistics in their order and the
    // four keys, both carrying the login's ticket, which no log line shows.
    const auto requests = wire.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].call, "LoginWithCustomID");
    EXPECT_EQ(requests[0].authorization, "");
    const std::string ticket = requests[1].authorization;
    ASSERT_FALSE(ticket.empty());
    for (const auto& request : requests) {
        if (request.call == "UpdatePlayerStatistics") {
            EXPECT_EQ(request.authorization, ticket);
            const Json sent = Json::parse(request.body)["Statistics"];
            ASSERT_EQ(sent.size(), 7u);
            for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(sent[i]["StatisticName"], kStatisticOrder[i]);
        } else if (request.call == "UpdateUserData") {
            EXPECT_EQ(request.authorization, ticket);
            EXPECT_EQ(Json::parse(request.body)["Data"].size(), 4u);
        } else {
            EXPECT_EQ(request.call, "LoginWithCustomID");
        }
    }
    for (const std::string& line : log.Texts()) EXPECT_EQ(line.find(ticket), std::string::npos) << line;
    Json described;
    game.Service().Describe(described);
    EXPECT_EQ(described["playerId"], game.Service().ID());
    EXPECT_EQ(described["authenticated"], true);
    EXPECT_EQ(described.dump().find(ticket), std::string::npos);
}

TEST(SyncTest, AReinstallPullsTheBackendCopyIntoTheNewProfileAndSavesIt)
{
    LocalService backend;
    TestSupport::TempFolder data;
    SeedEarlierInstall(backend, DeviceIdOf(data));
    {
        Engine::LogCapture log;
        GameRun game(data.Path(), backend.GameSettings());
        const Code::Game::PlayerData& profile = game.Controller().PlayerData;
        ASSERT_TRUE(game.FramesUntil(
            [&] { return profile.Inventory.SoftCurrency == 1500 && profile.Statistics.TopDistance == 1234; }));
        ASSERT_TRUE(game.Settle());
        EXPECT_TRUE(profile.IsNewlyCreated);
        ExpectEarlierInstallIn(profile);
        // Pulled into the local store, with no push back and no merge of what is not mirrored.
        EXPECT_EQ(game.StoredProfile()["Inventory"]["SoftCurrency"], 1500);
        EXPECT_EQ(game.StoredProfile()["Statistics"]["TopDistance"], 1234);
        EXPECT_EQ(game.StoredProfile()["Name"], "Player name");
        EXPECT_FALSE(log.Contains("Updated statistics!"));
        EXPECT_FALSE(log.Contains("Updated player inventory!"));
    }
    // The next start loads what the pulls saved and pushes it, unchanged.
    GameRun again(data.Path(), backend.GameSettings());
    ASSERT_TRUE(again.FramesUntil([&] { return again.Service().IsAuthenticated(); }));
    ASSERT_TRUE(again.Settle());
    EXPECT_FALSE(again.Controller().PlayerData.IsNewlyCreated);
    ExpectEarlierInstallIn(again.Controller().PlayerData);
    EXPECT_EQ(backend.UserData(again.DeviceId())["currency_soft"], "1500");
}

TEST(SyncTest, AReinstallWhoseFirstStartIsOfflinePullsAtTheNextStartInsteadOfPushing)
{
    LocalService backend;
    TestSupport::TempFolder data;
    SeedEarlierInstall(backend, DeviceIdOf(data));
    {
        Engine::LogCapture log;
        auto offline = backend.GameSettings();
        for (auto& [key, value] : offline)
            if (key == "backend_base_url") value = "http://127.0.0.1:1";
        GameRun game(data.Path(), offline);
        ASSERT_TRUE(game.FramesUntil([&] { return log.Contains("Playfab: UserAuthenticated(False)"); }));
        game.Controller().AddSoftCurrency(20);
    }
    // Back online: the profile made at the offline start has never met the backend's copy, so the
    // player's earlier progress is pulled, not overwritten.
    GameRun again(data.Path(), backend.GameSettings());
    const Code::Game::PlayerData& profile = again.Controller().PlayerData;
    ASSERT_TRUE(again.FramesUntil([&] { return profile.Inventory.SoftCurrency == 1500; }));
    ASSERT_TRUE(again.Settle());
    EXPECT_FALSE(profile.IsNewlyCreated);
    ExpectEarlierInstallIn(profile);
    EXPECT_EQ(backend.UserData(again.DeviceId())["currency_soft"], "1500");

    // Once merged, a start is a normal one again and pushes.
    again.Controller().AddSoftCurrency(5);
    ASSERT_TRUE(again.Settle());
    EXPECT_EQ(backend.UserData(again.DeviceId())["currency_soft"], "1505");
}

TEST(SyncTest, ANormalStartPushesTheLocalProfileOverTheBackend)
{
    LocalService backend;
    TestSupport::TempFolder data;
    std::string deviceId;
    {
        GameRun first(data.Path(), backend.GameSettings());
        ASSERT_TRUE(first.FramesUntil([&] { return first.Service().IsAuthenticated(); }));
        first.Frames(2);
        first.Controller().AddSoftCurrency(250);
        first.Controller().PlayerData.Statistics.TopDistance = 480;
        first.Controller().SavePlayerData();
        ASSERT_TRUE(first.Settle());
        deviceId = first.DeviceId();
    }
    // Meanwhile the backend holds other values (another copy of the game on this device id).
    backend.SetUserData(deviceId, {{"currency_soft", "99999"}});
    backend.SetStatistics(deviceId, {{"top_distance", 5000}});

    Engine::LogCapture log;
    GameRun second(data.Path(), backend.GameSettings());
    ASSERT_TRUE(second.FramesUntil([&] { return BothPushesAnswered(log); }));
    EXPECT_EQ(second.Controller().PlayerData.Inventory.SoftCurrency, 250);
    EXPECT_EQ(backend.UserData(deviceId)["currency_soft"], "250");
    EXPECT_EQ(backend.Statistics(deviceId)["top_distance"], 480);
}

TEST(SyncTest, APulledUnlockStringReplacesOnlyTheCharactersItHas)
{
    LocalService backend;
    TestSupport::TempFolder data;
    backend.SetUserData(DeviceIdOf(data), {{"unlocked_clothing", "1100"}, {"unlocked_football", "0111111111111111"}});

    GameRun game(data.Path(), backend.GameSettings(), false);
    game.Service().Initialize();
    ASSERT_TRUE(game.FramesUntil([&] { return game.Service().IsAuthenticated(); }));
    Code::Game::PlayerData profile;
    profile.IsNewlyCreated = true;
    profile.Inventory.ClothingUnlockedData = "1000000000000001";
    profile.Inventory.FootballUnlockedData = "1000000000000001";
    game.Service().ConfigurePlayerData(profile);
    ASSERT_TRUE(game.Settle());

    EXPECT_EQ(profile.Inventory.ClothingUnlockedData, "1100000000000001");
    EXPECT_EQ(profile.Inventory.FootballUnlockedData, "0111111111111111");
    EXPECT_EQ(game.StoredProfile()["Inventory"]["ClothingUnlockedData"], "1100000000000001");
}

// The two pulls answer in either order; each answer merges its own fields and saves.
TEST(SyncTest, PullAnswersMergeInEitherOrder)
{
    for (const bool statisticsFirst : {true, false}) {
        SCOPED_TRACE(statisticsFirst ? "statistics first" : "user data first");
        LocalService backend;
        FakeService wire(backend.BaseUrl());
        TestSupport::TempFolder data;
        SeedEarlierInstall(backend, DeviceIdOf(data));
        const std::string first = statisticsFirst ? "GetPlayerStatistics" : "GetUserData";
        const std::string second = statisticsFirst ? "GetUserData" : "GetPlayerStatistics";
        wire.Hold(second);

        Engine::Settings::Overrides settings = backend.GameSettings();
        settings.emplace_back("backend_base_url", wire.BaseUrl());
        GameRun game(data.Path(), settings);
        const Code::Game::PlayerData& profile = game.Controller().PlayerData;
        auto statisticsMerged = [&] { return game.StoredProfile()["Statistics"]["TopDistance"] == 1234; };
        auto userDataMerged = [&] { return game.StoredProfile()["Inventory"]["SoftCurrency"] == 1500; };

        ASSERT_TRUE(game.FramesUntil(
            [&] { return wire.Waiting(second) == 1 && (statisticsFirst ? statisticsMerged() : userDataMerged()); }));
        EXPECT_FALSE(statisticsFirst ? userDataMerged() : statisticsMerged());
        EXPECT_EQ(wire.Count(first), 1);

        wire.Release(second);
        ASSERT_TRUE(game.FramesUntil([&] { return statisticsMerged() && userDataMerged(); }));
        ExpectEarlierInstallIn(profile);
    }
}

// A profile that has not met the backend's copy never pushes: a save made while the pulls are on
// their way stays local, and once both answers have merged, the merged profile is pushed.
TEST(SyncTest, ASaveBetweenThePullRequestsAndTheirAnswersWaitsForTheMergeThenPushesIt)
{
    LocalService backend;
    FakeService wire(backend.BaseUrl());
    TestSupport::TempFolder data;
    SeedEarlierInstall(backend, DeviceIdOf(data));
    wire.Hold("GetPlayerStatistics");
    wire.Hold("GetUserData");

    Engine::LogCapture log;
    Engine::Settings::Overrides settings = backend.GameSettings();
    settings.emplace_back("backend_base_url", wire.BaseUrl());
    GameRun game(data.Path(), settings);
    game.patience = std::chrono::milliseconds(1);
    ASSERT_TRUE(
        game.FramesUntil([&] { return wire.Waiting("GetPlayerStatistics") == 1 && wire.Waiting("GetUserData") == 1; }));

    game.Controller().AddSoftCurrency(50);
    game.Frames(30);
    EXPECT_EQ(wire.Count("UpdateUserData"), 0);
    EXPECT_EQ(wire.Count("UpdatePlayerStatistics"), 0);

    wire.Release("GetPlayerStatistics");
    game.Frames(30);
    EXPECT_EQ(wire.Count("UpdatePlayerStatistics"), 0); // one pull is not the whole copy
    wire.Release("GetUserData");
    ASSERT_TRUE(game.FramesUntil([&] { return BothPushesAnswered(log); }));
    ASSERT_TRUE(game.Settle());
    ExpectEarlierInstallIn(game.Controller().PlayerData);
    EXPECT_EQ(backend.UserData(game.DeviceId())["currency_soft"], "1500");
    EXPECT_EQ(backend.Statistics(game.DeviceId())["top_distance"], 1234);
}

// A reinstall whose login answers slowly: held 4 s the connect routine's wait sees it; held 6 or
// 12 s of game time the wait has run out, yet the late login pulls and merges before the first
// push, and a save made during the wait is pushed only after that merge. The backend's progress
// survives, and the next start finds it too.
TEST(SyncTest, ASlowLoginPullsBeforeItPushesWhateverItsDelay)
{
    for (const int heldSeconds : {4, 6, 12}) {
        SCOPED_TRACE(heldSeconds);
        LocalService backend;
        FakeService wire(backend.BaseUrl());
        TestSupport::TempFolder data;
        const std::string device = DeviceIdOf(data);
        backend.SetStatistics(
            device, {{"top_distance", 3000}, {"level_power", 50}, {"level_bounce", 20}, {"level_player", 35}});
        backend.SetUserData(device, {{"currency_soft", "999999"}, {"currency_hard", "77"}});
        wire.Hold("LoginWithCustomID");

        Engine::LogCapture log;
        Engine::Settings::Overrides settings = backend.GameSettings();
        settings.emplace_back("backend_base_url", wire.BaseUrl());
        {
            GameRun game(data.Path(), settings);
            game.patience = std::chrono::milliseconds(1);
            game.Frames(60);
            game.Controller().AddSoftCurrency(4000); // a first run played while the login waits
            game.Frames(heldSeconds * 60 - 60);
            EXPECT_EQ(log.Contains("Playfab: UserAuthenticated(False)"), heldSeconds > 5);
            wire.Release("LoginWithCustomID");
            ASSERT_TRUE(game.FramesUntil([&] { return game.Service().IsAuthenticated(); }));
            game.Controller().AddHardCurrency(1); // a save as the login lands
            ASSERT_TRUE(game.FramesUntil([&] { return game.Service().ProfileSynced(); }));
            ASSERT_TRUE(game.Settle());
            EXPECT_GE(wire.Count("UpdateUserData"), 1);
            const Code::Game::PlayerData& profile = game.Controller().PlayerData;
            EXPECT_EQ(profile.Inventory.SoftCurrency, 999999);
            EXPECT_EQ(profile.Inventory.HardCurrency, 77);
            EXPECT_EQ(profile.Statistics.PowerLevel, 50);
            EXPECT_EQ(profile.Statistics.TopDistance, 3000);
        }
        EXPECT_EQ(backend.UserData(device)["currency_soft"], "999999");
        EXPECT_EQ(backend.UserData(device)["currency_hard"], "77");
        EXPECT_EQ(backend.Statistics(device)["level_power"], 50);
        EXPECT_EQ(backend.Statistics(device)["top_distance"], 3000);

        GameRun next(data.Path(), settings);
        ASSERT_TRUE(next.FramesUntil([&] { return next.Service().ProfileSynced(); }));
        ASSERT_TRUE(next.Settle());
        EXPECT_EQ(next.Controller().PlayerData.Inventory.SoftCurrency, 999999);
        EXPECT_EQ(next.Controller().PlayerData.Statistics.PowerLevel, 50);
    }
}

// Pulled statistics are checked like stored ones: levels brought into 1..99, negative best values
// to 0, each logged; the corrected profile is saved and goes back to the backend.
TEST(SyncTest, PulledStatisticsOutsideTheirRangeAreBroughtIntoIt)
{
    LocalService backend;
    TestSupport::TempFolder data;
    const std::string device = DeviceIdOf(data);
    backend.SetStatistics(device, {{"top_distance", -20},
                                   {"top_height", -1},
                                   {"top_speed", 40},
                                   {"top_accuracy", -3},
                                   {"level_power", 2147483647},
                                   {"level_bounce", -2147483648LL},
                                   {"level_player", 9999}});
    backend.SetUserData(device, {{"currency_soft", "10"}});

    Engine::LogCapture log;
    GameRun game(data.Path(), backend.GameSettings());
    ASSERT_TRUE(game.FramesUntil([&] { return game.Service().ProfileSynced(); }));
    ASSERT_TRUE(game.Settle());
    const Code::Game::PlayerStatistics& s = game.Controller().PlayerData.Statistics;
    EXPECT_EQ(s.PowerLevel, 99);
    EXPECT_EQ(s.BounceLevel, 1);
    EXPECT_EQ(s.Level, 99);
    EXPECT_EQ(s.TopDistance, 0);
    EXPECT_EQ(s.TopHeight, 0);
    EXPECT_EQ(s.TopSpeed, 40);
    EXPECT_EQ(s.Accuracy, 0);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "PowerLevel 2147483647 is outside 1 to 99; 99 is used"));
    EXPECT_EQ(game.StoredProfile()["Statistics"]["PowerLevel"], 99);
    EXPECT_EQ(backend.Statistics(device)["level_power"], 99);
    EXPECT_EQ(backend.Statistics(device)["top_distance"], 0);
    EXPECT_EQ(backend.UserData(device)["currency_soft"], "10");
}

// A stored unlock string of a megabyte is cut to the unlock-string cap on load (the long document
// kept aside), so the pushes that follow are accepted and the login stays.
TEST(SyncTest, AHugeStoredUnlockStringIsCutSoThePushesAreAccepted)
{
    LocalService backend;
    TestSupport::TempFolder data;
    const std::string device = DeviceIdOf(data);
    backend.Login(device); // the account exists: a normal start pushes
    const std::string huge = "1101" + std::string(1 << 20, '0');
    Json document = {{"Name", "Ann"}, {"Inventory", {{"SoftCurrency", 80}, {"ClothingUnlockedData", huge}}}};
    {
        Engine::PreferencesStore store(data.Path() / Engine::PlatformServices::PreferencesFileName);
        store.SetString("_playerData", document.dump());
    }

    Engine::LogCapture log;
    GameRun game(data.Path(), backend.GameSettings());
    ASSERT_TRUE(game.FramesUntil([&] { return BothPushesAnswered(log); }));
    ASSERT_TRUE(game.Settle());
    const std::string& unlocks = game.Controller().PlayerData.Inventory.ClothingUnlockedData;
    EXPECT_EQ(unlocks.size(), Code::Game::PlayerInventory::kMaxUnlockLength);
    EXPECT_EQ(unlocks.substr(0, 4), "1101");
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Inventory.ClothingUnlockedData has 1048580 characters"));
    EXPECT_TRUE(game.Service().IsAuthenticated());
    EXPECT_EQ(backend.UserData(device)["unlocked_clothing"], unlocks);
    EXPECT_EQ(backend.UserData(device)["currency_soft"], "80");
    EXPECT_EQ(game.Platform().Preferences().GetString("_playerData.unreadable.1"), document.dump());
}

// Quitting with a push in flight and the next one held back by the pacing: the quit waits for the
// first answer, sends the latest profile and waits for it too, so a reinstall finds the last run.
TEST(SyncTest, QuittingSendsTheLatestProfileAndAReinstallFindsIt)
{
    LocalService backend;
    FakeService wire(backend.BaseUrl());
    TestSupport::TempFolder data;
    Engine::LogCapture log;
    Engine::Settings::Overrides settings = backend.GameSettings();
    settings.emplace_back("backend_base_url", wire.BaseUrl());
    std::thread releaser;
    {
        GameRun game(data.Path(), settings);
        game.patience = std::chrono::milliseconds(1);
        ASSERT_TRUE(game.FramesUntil([&] { return BothPushesAnswered(log); }));
        ASSERT_TRUE(game.Settle());

        wire.Hold("UpdateUserData");
        game.Controller().AddSoftCurrency(3000);
        ASSERT_TRUE(game.FramesUntil([&] { return wire.Waiting("UpdateUserData") == 1; }));
        game.Controller().PlayerData.Statistics.TopDistance = 208;
        game.Controller().AddSoftCurrency(2000); // held back behind the one in flight
        releaser = std::thread([&] {
            // The held answer comes once the quit has begun to wait, however long the quit takes to start.
            WaitFor([&] { return log.Contains("Playfab: waiting for the last pushes before quitting"); });
            wire.Release("UpdateUserData");
        });
    } // quit
    releaser.join();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Playfab: waiting for the last pushes before quitting"));
    EXPECT_EQ(backend.UserData(DeviceIdOf(data))["currency_soft"], "5000");
    EXPECT_EQ(backend.Statistics(DeviceIdOf(data))["top_distance"], 208);

    WipeLocalStore(data.Path());
    GameRun reinstall(data.Path(), settings);
    ASSERT_TRUE(reinstall.FramesUntil([&] { return reinstall.Service().ProfileSynced(); }));
    EXPECT_EQ(reinstall.Controller().PlayerData.Inventory.SoftCurrency, 5000);
    EXPECT_EQ(reinstall.Controller().PlayerData.Statistics.TopDistance, 208);
}

// Saves in quick succession (a name typed letter by letter) keep the login: pushes of a kind go
// out one at a time and spaced, the last one with the final values.
TEST(SyncTest, ABurstOfSavesStaysInsideTheServiceRateAndEndsWithTheFinalValues)
{
    LocalService backend;
    FakeService wire(backend.BaseUrl());
    TestSupport::TempFolder data;
    Engine::LogCapture log;
    Engine::Settings::Overrides settings = backend.GameSettings();
    settings.emplace_back("backend_base_url", wire.BaseUrl());
    GameRun game(data.Path(), settings);
    ASSERT_TRUE(game.FramesUntil([&] { return BothPushesAnswered(log); }));

    constexpr int kSaves = 60;
    for (int i = 0; i < kSaves; ++i) {
        game.Controller().AddSoftCurrency(1);
        game.Frame();
    }
    ASSERT_TRUE(game.Settle());
    EXPECT_TRUE(game.Service().IsAuthenticated());
    EXPECT_FALSE(log.Contains("APIClientRequestRateLimitExceeded"));
    EXPECT_EQ(backend.UserData(game.DeviceId())["currency_soft"], std::to_string(kSaves));
    EXPECT_LT(wire.Count("UpdateUserData"), kSaves / 2);
    EXPECT_EQ(game.StoredProfile()["Inventory"]["SoftCurrency"], kSaves);
}

// While an update is on its way no second one of its kind is sent, so the service can never apply
// an older profile over a newer one; once it answers, the latest values follow.
TEST(SyncTest, AnUpdateInFlightHoldsBackTheNextOfItsKindUntilItAnswers)
{
    LocalService backend;
    FakeService wire(backend.BaseUrl());
    TestSupport::TempFolder data;
    Engine::LogCapture log;
    Engine::Settings::Overrides settings = backend.GameSettings();
    settings.emplace_back("backend_base_url", wire.BaseUrl());
    GameRun game(data.Path(), settings);
    game.patience = std::chrono::milliseconds(1);
    ASSERT_TRUE(game.FramesUntil([&] { return BothPushesAnswered(log); }));
    ASSERT_TRUE(game.Settle());

    wire.Hold("UpdateUserData");
    game.Controller().AddSoftCurrency(10);
    ASSERT_TRUE(game.FramesUntil([&] { return wire.Waiting("UpdateUserData") == 1; }));
    game.Controller().AddSoftCurrency(20);
    const auto later = std::chrono::steady_clock::now() + 3 * Code::Game::PlayFabService::kPushSpacing;
    game.FramesUntil([&] { return std::chrono::steady_clock::now() > later; });
    game.Controller().AddSoftCurrency(30);
    game.Frames(5);
    EXPECT_EQ(wire.Count("UpdateUserData"), 2); // the first start's and the held one

    wire.Release("UpdateUserData");
    ASSERT_TRUE(game.Settle());
    EXPECT_EQ(wire.Count("UpdateUserData"), 3);
    EXPECT_EQ(Json::parse(wire.Requests().back().body)["Data"]["currency_soft"], "60");
    EXPECT_EQ(backend.UserData(game.DeviceId())["currency_soft"], "60");
    EXPECT_TRUE(game.Service().IsAuthenticated());
}

} // namespace
} // namespace BackendTests
