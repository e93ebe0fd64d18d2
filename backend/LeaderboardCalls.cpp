#include "backend/LeaderboardCalls.h"

#include <algorithm>
#include <limits>

#include "backend/ApiError.h"
#include "backend/BackendStore.h"
#include "backend/RequestReader.h"

namespace Backend {

namespace {
constexpr int kDefaultResults = 10;
constexpr std::size_t kMaxPlayerIdLength = 64;
} // namespace

LeaderboardCalls::LeaderboardCalls(BackendStore& store, const BackendOptions& options)
    : store_(store), options_(options)
{}

nlohmann::ordered_json LeaderboardCalls::Board(const RequestReader& request, const Session& caller) const
{
    const std::string statistic = request.RequiredString("StatisticName", options_.maxStatisticNameLength);
    const std::int64_t start =
        request.OptionalInteger("StartPosition", 0, std::numeric_limits<std::int32_t>::max()).value_or(0);
    const int count = ReadMaxResults(request);
    return Answer(store_.Leaderboard(caller.titleId, statistic, start, count));
}

nlohmann::ordered_json LeaderboardCalls::AroundPlayer(const RequestReader& request, const Session& caller) const
{
    const std::string statistic = request.RequiredString("StatisticName", options_.maxStatisticNameLength);
    const std::string player = request.OptionalString("PlayFabId", kMaxPlayerIdLength).value_or(caller.playFabId);
    const int count = ReadMaxResults(request);
    if (player != caller.playFabId && !store_.AccountExists(caller.titleId, player)) {
        throw ApiError::AccountNotFound("No player with that PlayFabId");
    }
    return Answer(store_.LeaderboardAround(caller.titleId, statistic, player, count));
}

int LeaderboardCalls::ReadMaxResults(const RequestReader& request) const
{
    const std::int64_t asked = request.OptionalInteger("MaxResultsCount", 0, std::numeric_limits<std::int32_t>::max())
                                   .value_or(kDefaultResults);
    return static_cast<int>(std::min<std::int64_t>(asked, options_.maxLeaderboardResults));
}

nlohmann::ordered_json LeaderboardCalls::Answer(const std::vector<LeaderboardEntry>& entries)
{
    nlohmann::ordered_json board = nlohmann::ordered_json::array();
    for (const LeaderboardEntry& entry : entries) {
        board.push_back(
            {{"PlayFabId", entry.playFabId},
             {"DisplayName", entry.displayName ? nlohmann::ordered_json(*entry.displayName) : nlohmann::ordered_json()},
             {"StatValue", entry.statValue},
             {"Position", entry.position}});
    }
    return {{"Leaderboard", std::move(board)}, {"Version", 0}};
}

} // namespace Backend
