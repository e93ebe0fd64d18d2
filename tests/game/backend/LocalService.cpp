/*
 * Runs a backend for one test and speaks to it over HTTP beside the game. Call is the single path
 * for requests: Login uses it to get a ticket, and the statistics and user data helpers log in
 * afresh each time, then pass that ticket back to Call. Failures are recorded in the running test
 * without stopping it, so a helper still returns to its caller.
 */
#include "LocalService.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include "backend/BackendOptions.h"

namespace BackendTests {

LocalService::LocalService()
{
    Backend::BackendOptions options;
    options.databasePath = (folder_ / "backend.db").string();
    options.titleId = kTitleId;
    // A port of 0 means the start failed; ADD_FAILURE is used because a constructor cannot hold a
    // fatal assertion, which returns a value.
    if (service_.Start(options) == 0) ADD_FAILURE() << "the local backend service did not start";
}

// Stops the service while the database folder still exists, as folder_ is declared first and so
// destroyed last.
LocalService::~LocalService() { service_.Stop(); }

Engine::Settings::Overrides LocalService::GameSettings(const std::string& platform) const
{
    return {{"title_id", kTitleId}, {"backend_base_url", BaseUrl()}, {"platform", platform}};
}

nlohmann::json LocalService::Call(const std::string& call, const nlohmann::json& body, const std::string& ticket) const
{
    httplib::Client client("127.0.0.1", service_.Port());
    httplib::Headers headers;
    if (!ticket.empty()) headers.emplace("X-Authorization", ticket);
    const auto result = client.Post(("/Client/" + call).c_str(), headers, body.dump(), "application/json");
    // Without a status in the object, callers reading "httpStatus" with default 0 see a failure.
    if (!result) return nlohmann::json::object();
    nlohmann::json envelope = nlohmann::json::parse(result->body, nullptr, false);
    // A body that is not a JSON object is replaced, since storing the status under a key would
    // throw on an array or a discarded value.
    if (!envelope.is_object()) envelope = nlohmann::json::object();
    envelope["httpStatus"] = result->status;
    return envelope;
}

std::string LocalService::Login(const std::string& customId) const
{
    // Because the account is created on demand, even reading an unknown player's values makes one,
    // and a later game login with that id finds an existing account.
    const nlohmann::json answer =
        Call("LoginWithCustomID", {{"TitleId", kTitleId}, {"CustomId", customId}, {"CreateAccount", true}});
    if (answer.value("httpStatus", 0) != 200) {
        ADD_FAILURE() << "direct login failed: " << answer.dump();
        return "";
    }
    return answer["data"]["SessionTicket"].get<std::string>();
}

std::map<std::string, long long> LocalService::Statistics(const std::string& customId) const
{
    std::map<std::string, long long> values;
    const nlohmann::json answer = Call("GetPlayerStatistics", nlohmann::json::object(), Login(customId));
    for (const auto& s : answer["data"]["Statistics"]) values[s["StatisticName"]] = s["Value"].get<long long>();
    return values;
}

std::map<std::string, std::string> LocalService::UserData(const std::string& customId) const
{
    std::map<std::string, std::string> values;
    const nlohmann::json answer = Call("GetUserData", nlohmann::json::object(), Login(customId));
    for (const auto& [key, record] : answer["data"]["Data"].items()) values[key] = record["Value"].get<std::string>();
    return values;
}

void LocalService::SetStatistics(const std::string& customId, const std::map<std::string, long long>& values) const
{
    nlohmann::json list = nlohmann::json::array();
    // The map yields names in sorted order, so {top_distance, level_power} is sent with
    // level_power first.
    for (const auto& [name, value] : values) list.push_back({{"StatisticName", name}, {"Value", value}});
    const nlohmann::json answer = Call("UpdatePlayerStatistics", {{"Statistics", list}}, Login(customId));
    EXPECT_EQ(answer.value("httpStatus", 0), 200) << answer.dump();
}

void LocalService::SetUserData(const std::string& customId, const std::map<std::string, std::string>& values) const
{
    // The map becomes one JSON object with string values, so a currency of 1500 is passed as
    // "1500".
    const nlohmann::json answer = Call("UpdateUserData", {{"Data", values}}, Login(customId));
    EXPECT_EQ(answer.value("httpStatus", 0), 200) << answer.dump();
}

} // namespace BackendTests
