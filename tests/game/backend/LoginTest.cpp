// The login: one form per platform setting, where it is sent, and what the connect routine makes
// of it.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/LogCapture.h"
#include "FakeService.h"
#include "GameRun.h"
#include "LocalService.h"
#include "tests/support/TempFolder.h"

namespace BackendTests {
namespace {

using Json = nlohmann::json;

struct LoginForm {
    const char* platform;
    const char* call;
    const char* idField;
    bool deviceId;                 // the identifier sent is the device's (else "custom")
    const char* describeFields[2]; // what else the form says about the device
};

TEST(LoginTest, EachPlatformSendsItsLoginFormAndLogsIn)
{
    const LoginForm forms[] = {
        {"android", "LoginWithAndroidDeviceID", "AndroidDeviceId", true, {"OS", "AndroidDevice"}},
        {"ios", "LoginWithIOSDeviceID", "DeviceId", true, {"OS", "DeviceModel"}},
        {"editor", "LoginWithCustomID", "CustomId", false, {nullptr, nullptr}},
        {"desktop", "LoginWithCustomID", "CustomId", true, {nullptr, nullptr}},
    };
    for (const LoginForm& form : forms) {
        SCOPED_TRACE(form.platform);
        LocalService backend;
        FakeService wire(backend.BaseUrl());
        TestSupport::TempFolder data;
        Engine::LogCapture log;
        Engine::Settings::Overrides settings = backend.GameSettings(form.platform);
        settings.emplace_back("backend_base_url", wire.BaseUrl());
        GameRun game(data.Path(), settings);
        ASSERT_TRUE(game.FramesUntil([&] { return log.Contains("Playfab: UserAuthenticated("); }));
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Playfab: UserAuthenticated(True)"));

        const auto requests = wire.Requests();
        ASSERT_FALSE(requests.empty());
        EXPECT_EQ(requests[0].call, form.call);
        EXPECT_EQ(requests[0].authorization, "");
        const Json body = Json::parse(requests[0].body);
        EXPECT_EQ(body["TitleId"], "LOCAL");
        EXPECT_EQ(body["CreateAccount"], true);
        EXPECT_EQ(body[form.idField], form.deviceId ? game.DeviceId() : std::string("custom"));
        EXPECT_EQ(body[form.idField], form.deviceId ? game.Service().ReturnMobileId() : std::string("custom"));
        for (const char* field : form.describeFields) {
            if (!field) continue;
            EXPECT_TRUE(body[field].is_string() && !body[field].get<std::string>().empty()) << field;
        }
        // A first login creates the account, so the profile is pushed.
        EXPECT_TRUE(game.FramesUntil([&] { return wire.Count("UpdateUserData") == 1; }));
    }
}

TEST(LoginTest, TheAddressIsTheHostedServiceOfTheTitleUnlessTheSettingsGiveOne)
{
    Engine::Settings hosted;
    hosted.Set("title_id", "ABCDE");
    EXPECT_EQ(Code::Game::PlayFabService::BaseUrlFor(hosted), "https://ABCDE.playfabapi.com");
    Engine::Settings local = hosted;
    local.Set("backend_base_url", "http://127.0.0.1:4100/");
    EXPECT_EQ(Code::Game::PlayFabService::BaseUrlFor(local), "http://127.0.0.1:4100");
}

TEST(LoginTest, WithoutATitleIdTheGameRunsOfflineAndSavesLocally)
{
    TestSupport::TempFolder data;
    Engine::LogCapture log;
    GameRun game(data.Path(), {});
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Playfab: no title id is configured; the game runs offline"));
    game.Frames(301);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Playfab: UserAuthenticated(False)"));
    game.Controller().AddSoftCurrency(7);
    EXPECT_EQ(game.StoredProfile()["Inventory"]["SoftCurrency"], 7);
    EXPECT_EQ(game.Http().PendingCount(), 0u);
}

// The connect routine waits 5 s of game time for the login; a login answered later still meets
// the backend: here the account is new, so the late login pushes the profile.
TEST(LoginTest, ALoginAnsweredAfterTheWaitStillConfiguresTheProfile)
{
    LocalService backend;
    FakeService wire(backend.BaseUrl());
    wire.Hold("LoginWithCustomID");
    TestSupport::TempFolder data;
    Engine::LogCapture log;
    Engine::Settings::Overrides settings = backend.GameSettings();
    settings.emplace_back("backend_base_url", wire.BaseUrl());
    GameRun game(data.Path(), settings);
    game.patience = std::chrono::milliseconds(1);
    // The login reaches the service on the HTTP worker however slow the machine is; only then do
    // the frames start, so the wait below is game time alone.
    ASSERT_TRUE(WaitFor([&] { return wire.Waiting("LoginWithCustomID") == 1; }));

    game.Frames(290);
    EXPECT_FALSE(log.Contains("Playfab: UserAuthenticated("));
    game.Frames(20);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Playfab: UserAuthenticated(False)"));
    EXPECT_EQ(wire.Waiting("LoginWithCustomID"), 1); // the frames went on while the login waited
    EXPECT_TRUE(game.Service().LoginPending());

    wire.Release("LoginWithCustomID");
    ASSERT_TRUE(game.FramesUntil([&] { return wire.Count("UpdateUserData") == 1 && game.Http().PendingCount() == 0; }));
    EXPECT_EQ(wire.Count("UpdatePlayerStatistics"), 1);
    EXPECT_TRUE(game.Service().ProfileSynced());

    game.Controller().AddHardCurrency(2);
    ASSERT_TRUE(game.Settle());
    EXPECT_EQ(backend.UserData(game.DeviceId())["currency_hard"], "2");
}

} // namespace
} // namespace BackendTests
