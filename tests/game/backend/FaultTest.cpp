// A backend that is down, refuses an update, answers garbage or does not answer in time: the log
// says what happened, the game keeps its local profile and goes on.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/LogCapture.h"
#include "FakeService.h"
#include "GameRun.h"
#include "LocalService.h"
#include "tests/support/ClosedPort.h"
#include "tests/support/TempFolder.h"

namespace BackendTests {
namespace {

using Json = nlohmann::json;
using Engine::LogLevel;

using TestSupport::ClosedPort;

// The least a game needs to reach a backend. Tests append further settings to the list before they
// start the game.
Engine::Settings::Overrides SettingsFor(const std::string& baseUrl)
{
    return {{"title_id", "LOCAL"}, {"backend_base_url", baseUrl}};
}

// The stored document is the profile in memory: nothing was lost on the way.
void ExpectStoredProfileIs(GameRun& game, const Code::Game::PlayerData& profile)
{
    // Read back through the game's own reader, so the comparison is between two profiles and not
    // between two texts. Statistics and inventory are compared; the name and the country are not.
    const auto stored = Code::Game::PlayerData::CreateFromJSON(game.StoredProfile().dump());
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->Statistics, profile.Statistics);
    EXPECT_EQ(stored->Inventory, profile.Inventory);
}

// The failed call is logged as soon as its answer is handled, while the UserAuthenticated(False)
// line comes later, at about frame 300. The test checks the two separately.
TEST(FaultTest, WithTheServiceDownTheLoginFailsAndSavesStayLocal)
{
    TestSupport::TempFolder data;
    Engine::LogCapture log;
    GameRun game(data.Path(), SettingsFor("http://127.0.0.1:" + std::to_string(ClosedPort())));
    // The refused connection is over before the frames start, so the frames below are game time alone.
    ASSERT_TRUE(WaitFor([&] { return game.Http().ReadyCount() == 1; }));
    ASSERT_TRUE(
        game.FramesUntil([&] { return log.Contains(LogLevel::Error, "/Client/LoginWithCustomID: ConnectionError"); }));
    EXPECT_FALSE(game.Service().IsAuthenticated());

    // Runs on to frame 290, whatever the count is now: at frame 40 this is 300 - 40 - 10 = 250
    // frames. The line must still be absent there, and the 20 frames after it lead to 310, where
    // it must be present.
    game.Frames(300 - static_cast<int>(game.Scene().Time().FrameCount()) - 10);
    EXPECT_FALSE(log.Contains("Playfab: UserAuthenticated("));
    game.Frames(20);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Playfab: UserAuthenticated(False)"));

    // Each change saves the profile. Without a login the save must reach the disk and leave no
    // request pending.
    game.Controller().AddSoftCurrency(30);
    game.Controller().UnlockFootball(2);
    EXPECT_EQ(game.Http().PendingCount(), 0u);
    EXPECT_EQ(game.StoredProfile()["Inventory"]["SoftCurrency"], 30);
    ExpectStoredProfileIs(game, game.Controller().PlayerData);
}

// The device is new to the real backend, so the start creates an account and pushes the profile.
// The login is forwarded and succeeds; the canned 400 then meets the push of the user data.
TEST(FaultTest, AFailedUserDataUpdateLogsOutSoLaterSavesNoLongerPush)
{
    LocalService backend;
    FakeService wire(backend.BaseUrl());
    wire.SetAnswer("UpdateUserData",
                   {400, R"({"code":400,"status":"BadRequest","error":"InvalidParams","errorCode":1000,
        "errorMessage":"Invalid input parameters","errorDetails":{"Data":["must hold at most 10 keys"]}})"});
    TestSupport::TempFolder data;
    Engine::LogCapture log;
    GameRun game(data.Path(), SettingsFor(wire.BaseUrl()));

    ASSERT_TRUE(game.FramesUntil([&] { return log.Contains(LogLevel::Error, "/Client/UpdateUserData"); }));
    // The log line joins the error name, its number, the HTTP status, the message and the details
    // by field, so the whole text is compared.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "/Client/UpdateUserData: InvalidParams (1000, HTTP 400): Invalid input "
                                              "parameters; Data: must hold at most 10 keys"));
    EXPECT_FALSE(game.Service().IsAuthenticated());
    // Calls sent before the logout may still be under way. They have to finish before the requests
    // are counted, or they would look like pushes made by the later saves.
    ASSERT_TRUE(game.Settle());
    const std::size_t sent = wire.Requests().size();

    // Two saves after the logout. The 60 frames give a wrongly sent request time to reach the wire
    // before the count is compared.
    game.Controller().AddSoftCurrency(12);
    game.Controller().AddHardCurrency(1);
    game.Frames(60);
    EXPECT_EQ(wire.Requests().size(), sent);
    EXPECT_EQ(game.Http().PendingCount(), 0u);
    ExpectStoredProfileIs(game, game.Controller().PlayerData);
    EXPECT_EQ(game.StoredProfile()["Inventory"]["SoftCurrency"], 12);
}

// Statistics failures are logged at information level and change nothing else.
TEST(FaultTest, AFailedStatisticsUpdateIsLoggedAndTheLoginStays)
{
    // Only the statistics update is canned. The login and the user data go through to the real
    // service, which makes it possible to check below what was stored there.
    LocalService backend;
    FakeService wire(backend.BaseUrl());
    wire.SetAnswer("UpdatePlayerStatistics", {503, R"({"code":503,"status":"ServiceUnavailable",
        "error":"ServiceUnavailable","errorCode":1123,"errorMessage":"Try later","retryAfterSeconds":30})"});
    TestSupport::TempFolder data;
    Engine::LogCapture log;
    GameRun game(data.Path(), SettingsFor(wire.BaseUrl()));
    ASSERT_TRUE(game.FramesUntil([&] { return log.Contains("/Client/UpdatePlayerStatistics"); }));
    // The delay comes from retryAfterSeconds in the body and is only reported here: the count
    // further down shows that no repeat was sent.
    EXPECT_TRUE(log.Contains(LogLevel::Info, "/Client/UpdatePlayerStatistics: ServiceUnavailable (1123, HTTP 503): "
                                             "Try later; retry after 30 s"));
    ASSERT_TRUE(game.Settle());
    EXPECT_TRUE(game.Service().IsAuthenticated());
    game.Controller().AddSoftCurrency(3);
    ASSERT_TRUE(game.Settle());
    EXPECT_EQ(wire.Count("UpdatePlayerStatistics"), 2); // not repeated, sent again with the next save
    // The user data of the same save arrives although its statistics were refused, so the one push
    // does not depend on the other.
    EXPECT_EQ(backend.UserData(game.DeviceId())["currency_soft"], "3");
}

// What an answer the game cannot use does to one start. Logins answer NewlyCreated false, so a
// new local profile pulls; "pushes" cases answer NewlyCreated true, so the profile is pushed.
struct BadAnswer {
    const char* name;
    // The call that gets the bad answer. Its name also chooses the login: one that starts with
    // "Update" is reached by a push, so that case needs a new account.
    const char* call;
    int status;
    std::string body;
    LogLevel level;
    // A part of the expected log line, looked for at the level above. It can be shorter than the
    // line, as where the parser's own words do not matter.
    const char* logged;
    // False for bad logins and for a failed user data update, which logs the game out. Failed
    // reads and statistics updates leave the login standing.
    bool stillLoggedIn;
    std::function<void(const Code::Game::PlayerData&)> check;
};

// The data objects alone. SetData puts the successful envelope around them, while a body given to
// SetAnswer has to bring its own.
const char* const kExistingAccount = R"({"SessionTicket":"T-1-ok","PlayFabId":"A1B2C3","NewlyCreated":false})";
const char* const kNewAccount = R"({"SessionTicket":"T-1-ok","PlayFabId":"A1B2C3","NewlyCreated":true})";

std::string Envelope(const std::string& data) { return R"({"code":200,"status":"OK","data":)" + data + "}"; }

// Each case starts in an empty folder, so an untouched profile equals a newly made one. A value
// taken over from half of a bad answer would show up here.
void KeepsTheDefaults(const Code::Game::PlayerData& profile)
{
    const Code::Game::PlayerData defaults;
    EXPECT_EQ(profile.Statistics, defaults.Statistics);
    EXPECT_EQ(profile.Inventory, defaults.Inventory);
}

std::vector<BadAnswer> BadAnswers()
{
    // 2 << 20 is 2,097,152 characters, enough to be refused for its size before anyone asks
    // whether it is JSON.
    const std::string huge(2 << 20, 'x');
    // 400,000 characters, far fewer than the text above, so this one is refused for its nesting
    // and not for its size. A parser that went one call deeper for each bracket could run out of
    // stack on it.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    return {
        {"login not JSON", "LoginWithCustomID", 200, "<html>gateway says hello</html>", LogLevel::Error,
         "/Client/LoginWithCustomID: InvalidResponse (HTTP 200): the answer is not a JSON object", false,
         KeepsTheDefaults},
        {"login error page not JSON", "LoginWithCustomID", 502, "Bad gateway", LogLevel::Error,
         "/Client/LoginWithCustomID: InvalidResponse (HTTP 502)", false, KeepsTheDefaults},
        {"login nested beyond reason", "LoginWithCustomID", 200, deep, LogLevel::Error,
         "/Client/LoginWithCustomID: InvalidResponse", false, KeepsTheDefaults},
        {"login too large", "LoginWithCustomID", 200, huge, LogLevel::Error,
         "/Client/LoginWithCustomID: ResponseTooLarge", false, KeepsTheDefaults},
        {"login without data", "LoginWithCustomID", 200, R"({"code":200,"status":"OK"})", LogLevel::Error,
         "the answer has no data object", false, KeepsTheDefaults},
        {"login ticket a number", "LoginWithCustomID", 200, Envelope(R"({"SessionTicket":42,"PlayFabId":"A1"})"),
         LogLevel::Error, "the login answer has no usable SessionTicket", false, KeepsTheDefaults},
        {"login player id odd", "LoginWithCustomID", 200,
         Envelope(R"({"SessionTicket":"T","PlayFabId":"<script>\n","NewlyCreated":true})"), LogLevel::Error,
         "the login answer has no usable PlayFabId", false, KeepsTheDefaults},
        {"login NewlyCreated a string", "LoginWithCustomID", 200,
         Envelope(R"({"SessionTicket":"T","PlayFabId":"A1","NewlyCreated":"yes"})"), LogLevel::Error,
         "NewlyCreated in the login answer is not true or false", false, KeepsTheDefaults},
        {"statistics not JSON", "GetPlayerStatistics", 200, "{\"code\":200,", LogLevel::Info,
         "/Client/GetPlayerStatistics: InvalidResponse (HTTP 200): the answer is not a JSON object", true,
         KeepsTheDefaults},
        {"statistics not a list", "GetPlayerStatistics", 200, Envelope(R"({"Statistics":"many"})"), LogLevel::Info,
         "/Client/GetPlayerStatistics: InvalidResponse (HTTP 200): Statistics is not a list", true, KeepsTheDefaults},
        {"statistics too large", "GetPlayerStatistics", 200, huge, LogLevel::Info,
         "/Client/GetPlayerStatistics: ResponseTooLarge", true, KeepsTheDefaults},
        {"statistics entries of wrong types", "GetPlayerStatistics", 200,
         Envelope(
             R"({"Statistics":[{"StatisticName":"top_distance","Value":"900"},{"StatisticName":"top_height","Value":12},
                  {"StatisticName":7,"Value":1},{"StatisticName":"level_power","Value":1e12},
                  {"StatisticName":"level_bounce","Value":4294967296},"top_speed",
                  {"StatisticName":"top_speed","Value":-3},{"StatisticName":"unknown_one","Value":5}]})"),
         LogLevel::Warning, "Statistics[0] (top_distance) has no 32-bit whole Value", true,
         [](const Code::Game::PlayerData& p) {
             // Entries are judged one by one. The text "900" is not a number and leaves the
             // distance at 0, while the sound height next to it is taken.
             EXPECT_EQ(p.Statistics.TopDistance, 0);
             EXPECT_EQ(p.Statistics.TopHeight, 12);
             EXPECT_EQ(p.Statistics.PowerLevel, 1);
             // 4294967296 is 2 to the power 32 and would become 0 if it were simply cut to 32
             // bits. The entry is dropped instead, and the level keeps its starting value of 1.
             EXPECT_EQ(p.Statistics.BounceLevel, 1);
             EXPECT_EQ(p.Statistics.TopSpeed, 0); // a negative best value is brought to 0
         }},
        {"user data not JSON", "GetUserData", 200, "\x01\x02garbage", LogLevel::Info,
         "/Client/GetUserData: InvalidResponse (HTTP 200): the answer is not a JSON object", true, KeepsTheDefaults},
        {"user data not an object", "GetUserData", 200, Envelope(R"({"Data":[1,2]})"), LogLevel::Info,
         "/Client/GetUserData: InvalidResponse (HTTP 200): Data is not an object", true, KeepsTheDefaults},
        {"user data entries of wrong types", "GetUserData", 200,
         Envelope(R"({"Data":{"currency_soft":{"Value":12},"currency_hard":{"Value":"x7"},
                  "unlocked_clothing":{"Value":"11"},"unlocked_football":"1111"}})"),
         LogLevel::Warning, "Data[\"currency_soft\"] has no string Value", true,
         [](const Code::Game::PlayerData& p) {
             // Currencies travel as text, so the bare number 12 is refused here, and "x7" below is
             // refused because it is not a number.
             EXPECT_EQ(p.Inventory.SoftCurrency, 0);
             EXPECT_EQ(p.Inventory.HardCurrency, 0);
             // The short "11" is accepted and filled up with zeros to sixteen places. The football
             // entry is a bare string without a Value, so the default stays.
             EXPECT_EQ(p.Inventory.ClothingUnlockedData, "1100000000000000");
             EXPECT_EQ(p.Inventory.FootballUnlockedData, "1000000000000000");
         }},
        {"currency beyond 32 bits", "GetUserData", 200,
         Envelope(R"({"Data":{"currency_soft":{"Value":"99999999999"},"currency_hard":{"Value":" 5"}}})"),
         LogLevel::Warning, "Playfab: the backend's currency_soft \"99999999999\" is not a 32-bit whole number", true,
         KeepsTheDefaults},
        {"unlock string of half a megabyte", "GetUserData", 200,
         Envelope(R"({"Data":{"unlocked_football":{"Value":")" + std::string(500000, '1') + R"("},
                  "unlocked_clothing":{"Value":"10000000000000000001"}}})"),
         LogLevel::Warning, "unlocked_football has 500000 characters, too many for an unlock string", true,
         [](const Code::Game::PlayerData& p) {
             // Too long a string is refused whole. Cutting half a million ones down to sixteen
             // would have unlocked every one of those places.
             EXPECT_EQ(p.Inventory.FootballUnlockedData, "1000000000000000");
             // More than sixteen places is no fault in itself: a string within the cap is kept at
             // its full length.
             EXPECT_EQ(p.Inventory.ClothingUnlockedData, "10000000000000000001");
         }},
        {"statistics update not JSON", "UpdatePlayerStatistics", 200, "OK", LogLevel::Info,
         "/Client/UpdatePlayerStatistics: InvalidResponse (HTTP 200)", true, KeepsTheDefaults},
        {"user data update not JSON", "UpdateUserData", 200, "OK", LogLevel::Error,
         "/Client/UpdateUserData: InvalidResponse (HTTP 200)", false, KeepsTheDefaults},
    };
}

// Each case is a complete start of the game with its own folder, log and service, so neither a
// profile nor a log line from an earlier case can satisfy a later one.
TEST(FaultTest, AnswersTheGameCannotUseAreLoggedAndTheProfileIsKept)
{
    for (const BadAnswer& bad : BadAnswers()) {
        SCOPED_TRACE(bad.name);
        const std::string call = bad.call;
        // A new account makes the game push its profile and an existing one makes it pull. With
        // the wrong login the call under test would not be sent, and the wait for its log line
        // would fail.
        const bool pushes = call.starts_with("Update");
        // Without an upstream, a call with no canned answer gets 404, so all five calls of a start
        // are given good answers first.
        FakeService wire;
        wire.SetData("LoginWithCustomID", pushes ? kNewAccount : kExistingAccount);
        wire.SetData("GetPlayerStatistics", R"({"Statistics":[]})");
        wire.SetData("GetUserData", R"({"Data":{}})");
        wire.SetData("UpdatePlayerStatistics", "{}");
        wire.SetData("UpdateUserData", R"({"DataVersion":1})");
        // Comes after the good answers because it replaces one of them. In the login cases that is
        // the login set a few lines up.
        wire.SetAnswer(bad.call, {bad.status, bad.body});
        TestSupport::TempFolder data;
        Engine::LogCapture log;
        GameRun game(data.Path(), SettingsFor(wire.BaseUrl()));

        ASSERT_TRUE(game.FramesUntil([&] { return log.Contains(bad.level, bad.logged); })) << bad.logged;
        // The log line tells that the bad answer was handled, but other calls of the same start
        // may still be open. They finish first, so the login state and profile read next are
        // final.
        ASSERT_TRUE(game.Settle());
        EXPECT_EQ(game.Service().IsAuthenticated(), bad.stillLoggedIn);
        const Code::Game::PlayerData& profile = game.Controller().PlayerData;
        bad.check(profile);
        ExpectStoredProfileIs(game, profile);
        // Goes on to frame 310, past the point at about frame 300 where a failed login is
        // reported.
        game.Frames(310 - static_cast<int>(game.Scene().Time().FrameCount()));
        // This line tells how the login went, not whether it still stands. After a bad answer to
        // UpdateUserData the game is logged out, yet the login itself had succeeded, so True is
        // expected.
        EXPECT_TRUE(log.Contains(bad.stillLoggedIn || call != "LoginWithCustomID"
                                     ? "Playfab: UserAuthenticated(True)"
                                     : "Playfab: UserAuthenticated(False)"));
    }
}

// No answer within the time-out (a setting, 10 s by default; one second here keeps the test short):
// the frames go on meanwhile, the call fails as a time-out, and the profile stays local.
TEST(FaultTest, AServiceThatAnswersTooLateTimesOut)
{
    // Both calls end without a login when they fail. One times out before there is a session, the
    // other takes away a session that was already there.
    for (const char* call : {"LoginWithCustomID", "UpdateUserData"}) {
        SCOPED_TRACE(call);
        FakeService wire;
        // With a new account the start goes on to push the profile, without which UpdateUserData
        // would not be called.
        wire.SetData("LoginWithCustomID", kNewAccount);
        wire.SetData("UpdatePlayerStatistics", "{}");
        wire.SetData("UpdateUserData", R"({"DataVersion":1})");
        wire.Hold(call);
        TestSupport::TempFolder data;
        Engine::LogCapture log;
        Engine::Settings::Overrides settings = SettingsFor(wire.BaseUrl());
        settings.emplace_back("http_timeout_seconds", "1");
        GameRun game(data.Path(), settings);
        game.patience = std::chrono::milliseconds(1);

        // The request has reached the service and its answer is being held, so what runs out is
        // the wait for an answer and not the attempt to connect.
        ASSERT_TRUE(game.FramesUntil([&] { return wire.Waiting(call) == 1; }));
        const auto framesBefore = game.Scene().Time().FrameCount();
        ASSERT_TRUE(game.FramesUntil(
            [&] { return log.Contains(LogLevel::Error, std::string("/Client/") + call + ": Timeout"); }));
        // More than ten frames must pass between the arrival of the request and the time-out. A
        // call that blocked the frame loop would leave the count almost where it was.
        EXPECT_GT(game.Scene().Time().FrameCount(), framesBefore + 10);
        EXPECT_FALSE(game.Service().IsAuthenticated());

        game.Controller().AddSoftCurrency(9);
        EXPECT_EQ(game.StoredProfile()["Inventory"]["SoftCurrency"], 9);
        ExpectStoredProfileIs(game, game.Controller().PlayerData);
        // The held answer is a good one and now comes too late. The 30 frames give it time to
        // arrive, and it must not bring the login back after the call has already failed.
        wire.Release(call);
        game.Frames(30);
        EXPECT_FALSE(game.Service().IsAuthenticated());
    }
}

} // namespace
} // namespace BackendTests
