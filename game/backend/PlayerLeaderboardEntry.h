#pragma once
// One row of a leaderboard as the service answered it: whose, under which display name (empty when
// the player has none), the value of the board's statistic and the place, counted from 0.
#include <cstdint>
#include <string>

namespace Code::Game {

class PlayerLeaderboardEntry {
public:
    std::string PlayFabId;
    std::string DisplayName;
    std::int32_t StatValue = 0;
    std::int64_t Position = 0;
};

} // namespace Code::Game
