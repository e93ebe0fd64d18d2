#pragma once
// UpdateUserData and GetUserData: string key/value pairs per player, each "Private" (its owner only)
// or "Public" (any player of the title may read it). Writes always go to the caller.
#include <chrono>

#include <nlohmann/json.hpp>

#include "backend/BackendOptions.h"
#include "backend/BackendRecords.h"

namespace Backend {

class BackendStore;
class RequestReader;

class UserDataCalls {
public:
    UserDataCalls(BackendStore& store, const BackendOptions& options);

    nlohmann::ordered_json Update(const RequestReader& request, const Session& caller,
                                  std::chrono::system_clock::time_point now) const;
    nlohmann::ordered_json Get(const RequestReader& request, const Session& caller) const;

private:
    UserDataChange ReadChange(const RequestReader& request) const;

    BackendStore& store_;
    const BackendOptions& options_;
};

} // namespace Backend
