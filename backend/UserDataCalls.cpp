/*
 * Translates user data calls between JSON and the store. Update reads and checks the whole request
 * through ReadChange before it writes, so a request over a limit changes nothing. Get may name
 * another player, who must then exist in the caller's title and of whom only public entries are
 * requested. The store and the options are held by reference and must outlive the object.
 */
#include "backend/UserDataCalls.h"

#include "backend/ApiError.h"
#include "backend/BackendStore.h"
#include "backend/RequestReader.h"

namespace Backend {

namespace {
constexpr std::size_t kMaxKeysPerRead = 100;
constexpr std::size_t kMaxPlayerIdLength = 64;
} // namespace

UserDataCalls::UserDataCalls(BackendStore& store, const BackendOptions& options) : store_(store), options_(options) {}

nlohmann::ordered_json UserDataCalls::Update(const RequestReader& request, const Session& caller,
                                             std::chrono::system_clock::time_point now) const
{
    const UserDataChange change = ReadChange(request);
    return {{"DataVersion", store_.UpdateUserData(caller.playFabId, change, now)}};
}

nlohmann::ordered_json UserDataCalls::Get(const RequestReader& request, const Session& caller) const
{
    const std::string target = request.OptionalString("PlayFabId", kMaxPlayerIdLength).value_or(caller.playFabId);
    const auto keys = request.OptionalStringArray("Keys", options_.maxKeyLength, kMaxKeysPerRead);
    const bool ownData = target == caller.playFabId;
    // UserData takes a player id without a title, so this lookup is what keeps a caller from
    // reading players of another title. The caller's own id needs no lookup.
    if (!ownData && !store_.AccountExists(caller.titleId, target)) {
        throw ApiError::AccountNotFound("No player with that PlayFabId");
    }
    const UserDataSnapshot snapshot = store_.UserData(target, keys, !ownData);
    nlohmann::ordered_json data = nlohmann::ordered_json::object();
    for (const auto& [key, record] : snapshot.data) {
        data[key] = {{"Value", record.value}, {"LastUpdated", record.lastUpdated}, {"Permission", record.permission}};
    }
    return {{"Data", std::move(data)}, {"DataVersion", snapshot.dataVersion}};
}

UserDataChange UserDataCalls::ReadChange(const RequestReader& request) const
{
    UserDataChange change;
    if (const nlohmann::json* data = request.OptionalObject("Data")) {
        if (data->size() > options_.maxKeysPerRequest) {
            throw ApiError::InvalidParams("Data",
                                          "must hold at most " + std::to_string(options_.maxKeysPerRequest) + " keys");
        }
        for (const auto& [key, value] : data->items()) {
            // size() counts bytes, not characters: ten two-byte UTF-8 characters use 20 of the
            // limit.
            if (key.empty() || key.size() > options_.maxKeyLength) {
                throw ApiError::InvalidParams("Data", "keys must be 1 to " + std::to_string(options_.maxKeyLength) +
                                                          " bytes long");
            }
            // Null is recorded as a key without a value, distinct from an empty string, which the
            // minimum length of 0 lets through as a value.
            if (value.is_null()) {
                change.data[key] = std::nullopt;
            } else {
                change.data[key] = RequestReader::StringValue(value, "Data." + key, 0, options_.maxValueBytes);
            }
        }
    }
    if (auto keys = request.OptionalStringArray("KeysToRemove", options_.maxKeyLength, options_.maxKeysPerRequest)) {
        change.keysToRemove = std::move(*keys);
    }
    // Each list has its own limit above, but both must also fit one limit together: with a limit
    // of 10, 6 keys in Data and 5 in KeysToRemove are refused. A key named in both counts twice.
    if (change.data.size() + change.keysToRemove.size() > options_.maxKeysPerRequest) {
        throw ApiError::InvalidParams("KeysToRemove", "Data and KeysToRemove together must name at most " +
                                                          std::to_string(options_.maxKeysPerRequest) + " keys");
    }
    // One permission covers the whole change, and leaving it out means Private, so publishing
    // takes an explicit request. The comparison is case-sensitive.
    const std::string permission = request.OptionalString("Permission", 16).value_or("Private");
    if (permission != "Private" && permission != "Public") {
        throw ApiError::InvalidParams("Permission", "must be \"Private\" or \"Public\"");
    }
    change.permission = permission;
    return change;
}

} // namespace Backend
