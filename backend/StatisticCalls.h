#pragma once
// UpdatePlayerStatistics and GetPlayerStatistics: named signed 32-bit values of the caller only.
// A statistic's version is its reset generation; the local service never resets one, so versions
// stay 0, and an update that names another version is refused rather than applied to the wrong one.
#include <chrono>

#include <nlohmann/json.hpp>

#include "backend/BackendOptions.h"
#include "backend/BackendRecords.h"

namespace Backend {

class BackendStore;
class RequestReader;

class StatisticCalls {
public:
    StatisticCalls(BackendStore& store, const BackendOptions& options);

    nlohmann::ordered_json Update(const RequestReader& request, const Session& caller,
                                  std::chrono::system_clock::time_point now) const;
    nlohmann::ordered_json Get(const RequestReader& request, const Session& caller) const;

private:
    StatisticUpdate ReadUpdate(const nlohmann::json& item, const std::string& path) const;

    BackendStore& store_;
    const BackendOptions& options_;
};

} // namespace Backend
