#pragma once
// GetLeaderboard and GetLeaderboardAroundPlayer: one statistic of the caller's title, highest value
// first, positions counted from 0. At most `maxLeaderboardResults` entries per call; a larger
// MaxResultsCount is cut down to it.
#include <nlohmann/json.hpp>

#include "backend/BackendOptions.h"
#include "backend/BackendRecords.h"

namespace Backend {

class BackendStore;
class RequestReader;

class LeaderboardCalls {
public:
    LeaderboardCalls(BackendStore& store, const BackendOptions& options);

    nlohmann::ordered_json Board(const RequestReader& request, const Session& caller) const;
    nlohmann::ordered_json AroundPlayer(const RequestReader& request, const Session& caller) const;

private:
    int ReadMaxResults(const RequestReader& request) const;
    static nlohmann::ordered_json Answer(const std::vector<LeaderboardEntry>& entries);

    BackendStore& store_;
    const BackendOptions& options_;
};

} // namespace Backend
