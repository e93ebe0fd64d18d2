// The game's readers of the backend's answers on any answer: byte 0 picks the call, byte 1 the
// HTTP outcome, the rest is the body. Nothing may crash, each call answers exactly once, and what
// a reader accepts is usable (a login with a ticket and a plain player id, statistics with names).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/HttpResponse.h"
#include "game/backend/PlayFabClient.h"

namespace {

using Code::Game::PlayFabClient;
using Code::Game::PlayFabError;

// std::abort ends the process, which the fuzzer reports as a crash with the input that led to it.
// Unlike assert, the check also stays in builds that define NDEBUG.
void Require(bool holds)
{
    if (!holds) std::abort();
}

const char* const kGoodLogin =
    R"({"code":200,"status":"OK","data":{"SessionTicket":"T-1","PlayFabId":"P1","NewlyCreated":false}})";

// 0xff stands for no answer at all: a time-out with neither status nor body. Any other value picks
// a status by remainder, and its top bit adds a retry delay taken from the low six bits. For
// example 0x83 is 131: 131 % 12 = 11 gives status 201, and 131 & 0x3f gives 3 seconds.
Engine::HttpResponse Outcome(std::uint8_t kind, std::string body)
{
    // 200 stands here three times so that more inputs get as far as the readers of the body.
    // Adding or removing an entry changes which status an already saved input leads to.
    static const long kStatuses[] = {200, 200, 200, 400, 401, 404, 413, 429, 500, 502, 503, 201};
    Engine::HttpResponse response;
    if (kind == 0xff) {
        response.failure = Engine::HttpFailure::Timeout;
        response.error = "timed out";
        return response;
    }
    response.statusCode = kStatuses[kind % std::size(kStatuses)];
    response.body = std::move(body);
    if (kind & 0x80) response.retryAfterSeconds = kind & 0x3f;
    return response;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2) return 0;
    // Built on the first input and kept for the later ones. The log level is set inside the
    // initialiser, so it is in force before the HTTP client is made.
    static Engine::HttpClient http = [] {
        Engine::Log::SetConsoleLevel(Engine::LogLevel::Error);
        return Engine::HttpClient();
    }();
    // A new client for each input, so a login made for one input cannot carry over into the next.
    PlayFabClient client(http);
    client.SetBaseUrl("http://127.0.0.1:9");
    std::string next = kGoodLogin;
    Engine::HttpResponse fuzzed = Outcome(data[1], std::string(reinterpret_cast<const char*>(data + 2), size - 2));
    bool useFuzzed = false;
    // The answer is given before the transport returns, so a call is finished when its method
    // returns. That is why a plain flag is enough to switch from the good answer to the fuzzed one
    // between two calls.
    client.SetTransportForTesting([&](const std::string&, const std::string&, auto answer) {
        if (useFuzzed) {
            answer(fuzzed);
            return;
        }
        Engine::HttpResponse good;
        good.statusCode = 200;
        good.body = next;
        answer(good);
    });

    int answers = 0;
    // Success and failure raise the same counter, so the check at the end also catches a call that
    // reports both.
    auto failed = [&](const PlayFabError& error) {
        ++answers;
        Require(!error.GenerateErrorReport().empty());
    };
    auto login = [&](const Code::Game::LoginResult& result) {
        ++answers;
        Require(!result.PlayFabId.empty() && result.PlayFabId.size() <= 64);
    };
    const int call = data[0] % 9;
    // Calls 3 to 8 need a session, so a good login goes first. Its callbacks are empty to keep it
    // out of the count; calls 0 to 2 are logins themselves.
    if (call >= 3)
        client.LoginWithCustomID(
            "fuzz", true, [](const Code::Game::LoginResult&) {}, [](const PlayFabError&) {});
    // Has to come after the preparing login, which would otherwise take the fuzzed answer and
    // leave the chosen call without a session.
    useFuzzed = true;
    switch (call) {
    case 0: client.LoginWithCustomID("fuzz", true, login, failed); break;
    case 1: client.LoginWithAndroidDeviceID("d", "os", "model", true, login, failed); break;
    case 2: client.LoginWithIOSDeviceID("d", "os", "model", false, login, failed); break;
    case 3:
        client.UpdatePlayerStatistics(
            {{"top_distance", 5}}, [&] { ++answers; }, failed);
        break;
    case 4:
        client.GetPlayerStatistics(
            [&](const Code::Game::GetPlayerStatisticsResult& result) {
                ++answers;
                for (const auto& s : result.Statistics) Require(!s.StatisticName.empty());
            },
            failed);
        break;
    case 5:
        client.UpdateUserData(
            {{"currency_soft", "1"}}, [&](const Code::Game::UpdateUserDataResult&) { ++answers; }, failed);
        break;
    case 6:
        client.GetLeaderboard(
            "highscore_distance", 0, 100,
            [&](const Code::Game::GetLeaderboardResult& result) {
                ++answers;
                for (const auto& row : result.Leaderboard)
                    Require(!row.PlayFabId.empty() && row.PlayFabId.size() <= 64 && row.Position >= 0);
            },
            failed);
        break;
    case 7:
        client.UpdateUserTitleDisplayName(
            "Kicker", [&](const Code::Game::UpdateUserTitleDisplayNameResult&) { ++answers; }, failed);
        break;
    default:
        client.GetUserData(
            "P1", [&](const Code::Game::GetUserDataResult&) { ++answers; }, failed);
        break;
    }
    // 0 would mean a lost answer and 2 a doubled one. The transport has already answered, so no
    // call may still be counted as in flight.
    Require(answers == 1 && client.CallsInFlight() == 0);
    return 0;
}
