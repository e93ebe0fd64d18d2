// Moving the progress to another device with a transfer code, and bought cosmetics that come back
// after a reinstall: the real game service on two data folders against the real local backend.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <regex>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/LogCapture.h"
#include "game/ui/custom/CosmeticUnlocks.h"
#include "GameRun.h"
#include "LocalService.h"
#include "tests/support/TempFolder.h"

namespace BackendTests {
namespace {

using Code::Game::PlayFabService;
using Status = PlayFabService::TransferStatus;
using Cosmetics = Code::Game::UI::CosmeticUnlocks;

std::string Plain(const std::string& shown)
{
    std::string plain = shown;
    plain.erase(std::remove(plain.begin(), plain.end(), '-'), plain.end());
    return plain;
}

// What the backend keeps for a phone (login by Android device id), as key -> value.
std::map<std::string, std::string> PhoneUserData(const LocalService& backend, const std::string& deviceId)
{
    const nlohmann::json login =
        backend.Call("LoginWithAndroidDeviceID",
                     {{"TitleId", LocalService::kTitleId}, {"AndroidDeviceId", deviceId}, {"CreateAccount", false}});
    std::map<std::string, std::string> values;
    const std::string ticket = login.contains("data") ? login["data"].value("SessionTicket", "") : "";
    if (ticket.empty()) return values;
    const nlohmann::json data = backend.Call("GetUserData", nlohmann::json::object(), ticket);
    for (const auto& [key, record] : data["data"]["Data"].items()) values[key] = record.value("Value", "");
    return values;
}

Cosmetics& AddCosmetics(GameRun& game)
{
    return game.Scene().CreateObject("CosmeticUnlocks").AddComponent<Cosmetics>();
}

bool Synced(GameRun& game)
{
    return game.FramesUntil([&] { return game.Service().ProfileSynced(); });
}

Status WaitForTransfer(GameRun& game)
{
    game.FramesUntil([&] { return game.Service().Transfer().status != Status::Working; });
    return game.Service().Transfer().status;
}

// A's progress: currencies, statistics, unlocks, and bought cosmetics.
void PlayOn(GameRun& a, Cosmetics& cosmetics)
{
    auto& profile = a.Controller().PlayerData;
    profile.Inventory.SoftCurrency = 12345;
    profile.Inventory.HardCurrency = 67;
    profile.Inventory.ClothingUnlockedData = "1101000000000000";
    profile.Inventory.FootballUnlockedData = "1000000000000011";
    profile.Statistics.TopDistance = 4321;
    profile.Statistics.PowerLevel = 9;
    cosmetics.UnlockBody("body-2-Spain");
    cosmetics.UnlockBackground("Sunset");
    cosmetics.SelectBackground("Sunset");
    a.Controller().SavePlayerData();
    ASSERT_TRUE(a.Settle());
}

// The old device is a desktop (its login is a custom id, which the code replaces), the new one a
// phone (the two share this machine's device id, but not the login kind).
TEST(TransferTest, ACodeMovesTheProgressToAnotherDeviceOnceAndTheOldDeviceNeverOverwritesIt)
{
    LocalService backend;
    TestSupport::TempFolder folderA;
    TestSupport::TempFolder folderB;
    Engine::LogCapture log;
    auto a = std::make_unique<GameRun>(folderA.Path(), backend.GameSettings());
    Cosmetics& cosmeticsA = AddCosmetics(*a);
    ASSERT_TRUE(Synced(*a));
    PlayOn(*a, cosmeticsA);

    a->Service().MakeTransferCode();
    ASSERT_EQ(WaitForTransfer(*a), Status::CodeReady) << a->Service().Transfer().message;
    const std::string code = a->Service().Transfer().code;
    EXPECT_TRUE(std::regex_match(code, std::regex("[0-9A-HJKMNP-TV-Z]{4}-[0-9A-HJKMNP-TV-Z]{4}-[0-9A-HJKMNP-TV-Z]{4}")))
        << code;
    EXPECT_FALSE(log.Contains(code));
    // The session the old device holds on its account while the code waits (one game runs per
    // process: the old device's later calls are made with it directly).
    const nlohmann::json oldSession = backend.Call(
        "LoginWithCustomID",
        {{"TitleId", LocalService::kTitleId}, {"CustomId", "move-" + Plain(code)}, {"CreateAccount", false}});
    const std::string oldTicket = oldSession["data"].value("SessionTicket", "");
    ASSERT_FALSE(oldTicket.empty()) << oldSession.dump();
    a.reset();

    auto bRun = std::make_unique<GameRun>(folderB.Path(), backend.GameSettings("android"));
    GameRun& b = *bRun;
    Cosmetics& cosmeticsB = AddCosmetics(b);
    ASSERT_TRUE(Synced(b));
    b.Controller().PlayerData.Inventory.SoftCurrency = 5;
    b.Controller().SavePlayerData();
    ASSERT_TRUE(b.Settle());

    // Wrong codes, typed or malformed, change nothing.
    for (const std::string wrong : {"not a code", "7KQ2-M9XD-4TP", "ZZZZ-ZZZZ-ZZZZ"}) {
        b.Service().EnterTransferCode(wrong);
        EXPECT_EQ(WaitForTransfer(b), Status::Failed) << wrong;
        EXPECT_EQ(b.Service().Transfer().message, "No account for this code") << wrong;
    }
    EXPECT_EQ(b.Controller().PlayerData.Inventory.SoftCurrency, 5);
    EXPECT_TRUE(cosmeticsB.Bodies().empty());

    // Typed in lower case without dashes.
    std::string typed;
    for (const char c : Plain(code)) typed.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    b.Service().EnterTransferCode(typed);
    ASSERT_EQ(WaitForTransfer(b), Status::Arrived) << b.Service().Transfer().message;
    ASSERT_TRUE(b.Settle());
    const auto& arrived = b.Controller().PlayerData;
    EXPECT_EQ(arrived.Inventory.SoftCurrency, 12345);
    EXPECT_EQ(arrived.Inventory.HardCurrency, 67);
    EXPECT_EQ(arrived.Inventory.ClothingUnlockedData, "1101000000000000");
    EXPECT_EQ(arrived.Inventory.FootballUnlockedData, "1000000000000011");
    EXPECT_EQ(arrived.Statistics.TopDistance, 4321);
    EXPECT_EQ(arrived.Statistics.PowerLevel, 9);
    EXPECT_EQ(b.StoredProfile()["Inventory"]["SoftCurrency"], 12345);
    EXPECT_EQ(cosmeticsB.Bodies(), std::vector<std::string>{"body-2-Spain"});
    EXPECT_EQ(cosmeticsB.Backgrounds(), std::vector<std::string>{"Sunset"});
    EXPECT_EQ(cosmeticsB.SelectedBackground(), "Sunset");
    // B's own account holds it now.
    EXPECT_EQ(PhoneUserData(backend, b.DeviceId())["currency_soft"], "12345");
    EXPECT_NE(PhoneUserData(backend, b.DeviceId())["cosmetic_unlocks"].find("body-2-Spain"), std::string::npos);

    // The code is used up.
    EXPECT_EQ(backend.Call("LoginWithCustomID", {{"TitleId", LocalService::kTitleId},
                                                 {"CustomId", "move-" + Plain(code)},
                                                 {"CreateAccount", false}})["error"],
              "AccountNotFound");
    b.Service().EnterTransferCode(code);
    EXPECT_EQ(WaitForTransfer(b), Status::Failed);
    EXPECT_EQ(b.Service().Transfer().message, "No account for this code");

    // The old device, still running with its old session, pushes: nothing reaches B's progress.
    const nlohmann::json late = backend.Call("UpdateUserData", {{"Data", {{"currency_soft", "1"}}}}, oldTicket);
    EXPECT_EQ(late.value("httpStatus", 0), 200) << late.dump();
    EXPECT_EQ(PhoneUserData(backend, b.DeviceId())["currency_soft"], "12345");
    const std::string bId = b.Service().ID();
    const std::string bDevice = b.DeviceId();
    bRun.reset();

    // A's next start finds its code used: it is told, and starts anew on a new account.
    GameRun again(folderA.Path(), backend.GameSettings());
    Cosmetics& cosmeticsAgain = AddCosmetics(again);
    ASSERT_TRUE(Synced(again));
    EXPECT_EQ(again.Service().Transfer().status, Status::Moved);
    EXPECT_EQ(again.Service().Transfer().message, "Your progress moved to another device");
    EXPECT_EQ(again.Controller().PlayerData.Inventory.SoftCurrency, 0);
    EXPECT_EQ(again.Controller().PlayerData.Statistics.TopDistance, 0);
    EXPECT_TRUE(cosmeticsAgain.Bodies().empty());
    ASSERT_TRUE(again.Settle());
    EXPECT_NE(again.Service().ID(), bId);
    EXPECT_EQ(PhoneUserData(backend, bDevice)["currency_soft"], "12345");
    EXPECT_EQ(backend.UserData(again.DeviceId())["currency_soft"], "0");
}

// The old device is a phone here: its account's custom id is the earlier code, which the new one
// replaces.
TEST(TransferTest, ANewCodeReplacesTheOldOneAndGuessingIsThrottled)
{
    LocalService backend;
    TestSupport::TempFolder folderA;
    TestSupport::TempFolder folderB;
    std::string first;
    std::string second;
    {
        GameRun a(folderA.Path(), backend.GameSettings("android"));
        ASSERT_TRUE(Synced(a));
        a.Service().MakeTransferCode();
        ASSERT_EQ(WaitForTransfer(a), Status::CodeReady);
        first = a.Service().Transfer().code;
        a.Service().MakeTransferCode();
        ASSERT_EQ(WaitForTransfer(a), Status::CodeReady);
        second = a.Service().Transfer().code;
        EXPECT_NE(first, second);
    }

    GameRun b(folderB.Path(), backend.GameSettings());
    ASSERT_TRUE(Synced(b));
    b.Service().EnterTransferCode(first);
    EXPECT_EQ(WaitForTransfer(b), Status::Failed);
    EXPECT_EQ(b.Service().Transfer().message, "No account for this code");
    // The service allows ten failed code logins per address, then refuses them for a while.
    for (int i = 0; i < 10; ++i) {
        b.Service().EnterTransferCode("ZZZZ-ZZZZ-ZZZ" + std::to_string(i));
        WaitForTransfer(b);
    }
    b.Service().EnterTransferCode(second);
    EXPECT_EQ(WaitForTransfer(b), Status::Failed);
    EXPECT_TRUE(b.Service().Transfer().message.starts_with("Too many tries")) << b.Service().Transfer().message;
}

TEST(TransferTest, BoughtBodiesAndBackgroundsComeBackAfterAReinstall)
{
    LocalService backend;
    TestSupport::TempFolder data;
    {
        GameRun game(data.Path(), backend.GameSettings());
        Cosmetics& cosmetics = AddCosmetics(game);
        ASSERT_TRUE(Synced(game));
        PlayOn(game, cosmetics);
    }
    WipeLocalStore(data.Path());
    GameRun reinstall(data.Path(), backend.GameSettings());
    Cosmetics& cosmetics = AddCosmetics(reinstall);
    // A background bought on this install before the pull answers stays too.
    cosmetics.UnlockBackground("Night");
    ASSERT_TRUE(Synced(reinstall));
    EXPECT_EQ(cosmetics.Bodies(), std::vector<std::string>{"body-2-Spain"});
    EXPECT_EQ(cosmetics.Backgrounds(), (std::vector<std::string>{"Night", "Sunset"}));
    EXPECT_EQ(cosmetics.SelectedBackground(), "Sunset");
    EXPECT_EQ(reinstall.Controller().PlayerData.Inventory.SoftCurrency, 12345);
    // The profile document keeps its own fields: the cosmetics live beside it.
    EXPECT_FALSE(reinstall.StoredProfile().contains("Bodies"));
}

} // namespace
} // namespace BackendTests
