// The board and display-name calls as the client reads them: what goes out, which answers are
// read into rows, and which are failures with a readable report instead of a crash.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/HttpClient.h"
#include "engine/platform/HttpResponse.h"
#include "game/backend/PlayFabClient.h"

namespace BackendTests {
namespace {

using Code::Game::GetLeaderboardResult;
using Code::Game::PlayFabClient;
using Code::Game::PlayFabError;

// A client logged in through a transport that answers every later call with `answer`.
class ScriptedClient {
public:
    ScriptedClient() : client_(http_)
    {
        // The transport captures this, so the object must stay where it was built. It delivers
        // before returning, which lets the tests check results right after a call without waiting
        // or stepping frames.
        client_.SetTransportForTesting([this](const std::string& url, const std::string& body, auto deliver) {
            urls.push_back(url);
            bodies.push_back(nlohmann::json::parse(body));
            Engine::HttpResponse response;
            response.statusCode = 200;
            // The url is already stored here, so a size of 1 means the login from the constructor.
            // From the second call on, the current value of answer is sent, and a test may change
            // it between calls.
            response.body = urls.size() == 1
                                ? R"({"code":200,"status":"OK","data":{"SessionTicket":"T-1","PlayFabId":"P1"}})"
                                : answer;
            deliver(response);
        });
        // Logging in here uses up the first recorded url and body, which is why the tests look at
        // back() and not at the first entry.
        client_.LoginWithCustomID(
            "device", true, [](const auto&) {}, [](const PlayFabError&) {});
    }
    PlayFabClient& Client() { return client_; }

    std::string answer;
    std::vector<std::string> urls;
    std::vector<nlohmann::json> bodies;

private:
    // Declared before the client that is constructed from it, so it is built first and destroyed
    // last.
    Engine::HttpClient http_;
    PlayFabClient client_;
};

// The data is pasted in unquoted and must itself be JSON text: {"A":1} becomes
// {"code":200,"status":"OK","data":{"A":1}}.
std::string Envelope(const std::string& data) { return R"({"code":200,"status":"OK","data":)" + data + "}"; }

TEST(LeaderboardClientTest, ABoardPageIsAskedForAndReadRowByRow)
{
    ScriptedClient scripted;
    // Six entries go in. Those at indexes 2, 3 and 4 are refused for a malformed id, a score of
    // 1e12 and not being an object; those at 0, 1 and 5 are kept. One bad row must not cost the
    // rest of the page.
    scripted.answer = Envelope(R"({"Leaderboard":[
        {"PlayFabId":"A1","DisplayName":"Ada","StatValue":900,"Position":0},
        {"PlayFabId":"B2","StatValue":800,"Position":1},
        {"PlayFabId":"bad id!","StatValue":700,"Position":2},
        {"PlayFabId":"C3","StatValue":1e12,"Position":3},
        "row",
        {"PlayFabId":"D4","DisplayName":null,"StatValue":-5,"Position":4}]})");
    GetLeaderboardResult read;
    scripted.Client().GetLeaderboard(
        "highscore_distance", 100, 100, [&](const GetLeaderboardResult& result) { read = result; },
        [](const PlayFabError& error) { FAIL() << error.GenerateErrorReport(); });

    EXPECT_EQ(scripted.urls.back(), "/Client/GetLeaderboard");
    // Comparing the whole body also catches an extra field, not just a wrong value.
    EXPECT_EQ(
        scripted.bodies.back(),
        (nlohmann::json{{"StatisticName", "highscore_distance"}, {"StartPosition", 100}, {"MaxResultsCount", 100}}));
    ASSERT_EQ(read.Leaderboard.size(), 3u);
    EXPECT_EQ(read.Leaderboard[0].PlayFabId, "A1");
    EXPECT_EQ(read.Leaderboard[0].DisplayName, "Ada");
    EXPECT_EQ(read.Leaderboard[0].StatValue, 900);
    // B2 has no DisplayName at all, while D4 has a null one; neither makes the row unusable.
    EXPECT_EQ(read.Leaderboard[1].DisplayName, "");
    EXPECT_EQ(read.Leaderboard[2].PlayFabId, "D4");
    // Position is taken from the answer, not counted: D4 is entry 5 of the input and row 2 of the
    // result, yet its position stays 4.
    EXPECT_EQ(read.Leaderboard[2].Position, 4);
    ASSERT_EQ(read.Problems.size(), 3u);
    // Problems are numbered by the entry's index in the answer, so the numbers still fit after
    // rows have been dropped.
    EXPECT_EQ(read.Problems[0], "Leaderboard[2] has no usable PlayFabId");
    EXPECT_EQ(read.Problems[2], "Leaderboard[4] is not an object");
}

TEST(LeaderboardClientTest, AroundAPlayerNamesThePlayerOnlyWhenGiven)
{
    ScriptedClient scripted;
    scripted.answer = Envelope(R"({"Leaderboard":[]})");
    // Counting the successes shows that an empty list is read as a board without rows, not as a
    // failure.
    int answers = 0;
    auto count = [&](const GetLeaderboardResult&) { ++answers; };
    auto fail = [](const PlayFabError& error) { FAIL() << error.GenerateErrorReport(); };
    scripted.Client().GetLeaderboardAroundPlayer("daily_2027-01-02", 11, std::nullopt, count, fail);
    // Without a player the key must be absent altogether; a null PlayFabId in the body would fail
    // this comparison.
    EXPECT_EQ(scripted.bodies.back(), (nlohmann::json{{"StatisticName", "daily_2027-01-02"}, {"MaxResultsCount", 11}}));
    scripted.Client().GetLeaderboardAroundPlayer("daily_2027-01-02", 1, std::string("LEADER"), count, fail);
    EXPECT_EQ(scripted.urls.back(), "/Client/GetLeaderboardAroundPlayer");
    EXPECT_EQ(scripted.bodies.back()["PlayFabId"], "LEADER");
    EXPECT_EQ(answers, 2);
}

TEST(LeaderboardClientTest, AnswersOutOfShapeAreFailures)
{
    struct Case {
        const char* answer;
        const char* report;
    };
    // The transport reports status 200 for each of these, so the failure has to come from reading
    // the body: cut-off JSON, a missing list, an object in place of the list, and a data value
    // that is an array.
    const Case cases[] = {
        {R"({"code":200)", "the answer is not a JSON object"},
        {R"({"code":200,"status":"OK","data":{}})", "Leaderboard is not a list"},
        {R"({"code":200,"status":"OK","data":{"Leaderboard":{"A1":5}}})", "Leaderboard is not a list"},
        {R"({"code":200,"status":"OK","data":[1,2]})", "the answer has no data object"},
    };
    for (const Case& c : cases) {
        // A new client for each case keeps one answer's outcome from affecting the next.
        ScriptedClient scripted;
        scripted.answer = c.answer;
        std::string report;
        scripted.Client().GetLeaderboard(
            "highscore_distance", 0, 10, [](const GetLeaderboardResult&) { FAIL() << "read as a board"; },
            [&](const PlayFabError& error) { report = error.GenerateErrorReport(); });
        // If neither callback ran, report would still be empty and this check would fail, so
        // silence does not pass as a failure report.
        EXPECT_NE(report.find("/Client/GetLeaderboard: InvalidResponse"), std::string::npos) << c.answer;
        EXPECT_NE(report.find(c.report), std::string::npos) << report;
    }
}

TEST(LeaderboardClientTest, TheDisplayNameGoesOutAndItsAnswerIsChecked)
{
    ScriptedClient scripted;
    scripted.answer = Envelope(R"({"DisplayName":"Ada"})");
    std::string held;
    scripted.Client().UpdateUserTitleDisplayName(
        "Ada", [&](const auto& result) { held = result.DisplayName; },
        [](const PlayFabError& error) { FAIL() << error.GenerateErrorReport(); });
    EXPECT_EQ(scripted.urls.back(), "/Client/UpdateUserTitleDisplayName");
    EXPECT_EQ(scripted.bodies.back(), (nlohmann::json{{"DisplayName", "Ada"}}));
    EXPECT_EQ(held, "Ada");

    // The same logged-in client is used again; only the scripted answer changes, and the transport
    // reads it at the next call.
    scripted.answer = Envelope(R"({"DisplayName":42})");
    std::string report;
    scripted.Client().UpdateUserTitleDisplayName(
        "Ada", [](const auto&) { FAIL() << "a number read as a name"; },
        [&](const PlayFabError& error) { report = error.GenerateErrorReport(); });
    // The number 42 must be refused, not converted to the text "42".
    EXPECT_NE(report.find("DisplayName in the answer is not a text"), std::string::npos) << report;
}

TEST(LeaderboardClientTest, WithoutALoginTheBoardFailsAtOnce)
{
    // No transport is set and no login made. The error is expected by the time the call returns,
    // and zero calls in flight shows that no request was left running.
    Engine::HttpClient http;
    PlayFabClient client(http);
    std::string error;
    client.GetLeaderboard(
        "highscore_distance", 0, 10, [](const GetLeaderboardResult&) {},
        [&](const PlayFabError& failure) { error = failure.Error; });
    EXPECT_EQ(error, "NotLoggedIn");
    EXPECT_EQ(client.CallsInFlight(), 0u);
}

} // namespace
} // namespace BackendTests
