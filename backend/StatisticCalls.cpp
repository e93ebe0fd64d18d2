/*
 * Turns the JSON of a statistics call into store calls and the store's records back into JSON.
 * Update parses the whole list before it touches the store, so one malformed item anywhere rejects
 * the request with nothing written. The player is taken from the session, not from the request
 * body. The store and the options are held by reference and must outlive the object.
 */
#include "backend/StatisticCalls.h"

#include <limits>

#include "backend/ApiError.h"
#include "backend/BackendStore.h"
#include "backend/RequestReader.h"

namespace Backend {

StatisticCalls::StatisticCalls(BackendStore& store, const BackendOptions& options) : store_(store), options_(options) {}

nlohmann::ordered_json StatisticCalls::Update(const RequestReader& request, const Session& caller,
                                              std::chrono::system_clock::time_point now) const
{
    const nlohmann::json* items = request.OptionalArray("Statistics", options_.maxStatisticsPerRequest);
    if (items == nullptr) {
        throw ApiError::InvalidParams("Statistics", "is required");
    }
    if (items->empty()) {
        throw ApiError::InvalidParams("Statistics", "must hold at least one statistic");
    }
    std::vector<StatisticUpdate> updates;
    updates.reserve(items->size());
    for (std::size_t i = 0; i < items->size(); ++i) {
        // The index goes into the path so that an error names the exact field: a missing Value in
        // the third item is reported as Statistics[2].Value.
        updates.push_back(ReadUpdate((*items)[i], "Statistics[" + std::to_string(i) + "]"));
    }
    // The updates keep the order of the request, so the store's index points at the same item in
    // the client's array. The test is for presence, not for a non-zero number: a stale first item
    // answers index 0 and is still refused.
    if (const auto stale = store_.UpdateStatistics(caller, updates, now)) {
        throw ApiError::InvalidParams("Statistics[" + std::to_string(*stale) + "].Version",
                                      "is not the statistic's current version");
    }
    return nlohmann::ordered_json::object();
}

nlohmann::ordered_json StatisticCalls::Get(const RequestReader& request, const Session& caller) const
{
    const auto names = request.OptionalStringArray("StatisticNames", options_.maxStatisticNameLength,
                                                   options_.maxStatisticsPerRequest);
    nlohmann::ordered_json statistics = nlohmann::ordered_json::array();
    for (const StatisticRecord& record : store_.Statistics(caller.playFabId, names)) {
        statistics.push_back({{"StatisticName", record.name}, {"Value", record.value}, {"Version", record.version}});
    }
    return {{"Statistics", std::move(statistics)}};
}

StatisticUpdate StatisticCalls::ReadUpdate(const nlohmann::json& item, const std::string& path) const
{
    if (!item.is_object()) {
        throw ApiError::InvalidParams(path, "must be an object");
    }
    StatisticUpdate update;
    const auto name = item.find("StatisticName");
    if (name == item.end() || name->is_null()) {
        throw ApiError::InvalidParams(path + ".StatisticName", "is required");
    }
    update.name = RequestReader::StringValue(*name, path + ".StatisticName", 1, options_.maxStatisticNameLength);
    const auto value = item.find("Value");
    if (value == item.end() || value->is_null()) {
        throw ApiError::InvalidParams(path + ".Value", "is required");
    }
    // The limits passed here are what keep the narrowing cast lossless: 2147483648 lies just
    // outside them, and the bare cast would turn it into -2147483648.
    update.value = static_cast<std::int32_t>(RequestReader::IntegerValue(
        *value, path + ".Value", std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    // A missing or null Version leaves update.version at its default.
    const auto version = item.find("Version");
    if (version != item.end() && !version->is_null()) {
        update.version =
            RequestReader::IntegerValue(*version, path + ".Version", 0, std::numeric_limits<std::uint32_t>::max());
    }
    return update;
}

} // namespace Backend
