#pragma once
// A page of one leaderboard in the order the service returned it (highest value first). Rows that
// were not a player id, a 32-bit whole value and a position of 0 or more are left out and described
// in Problems.
#include <string>
#include <vector>

#include "game/backend/PlayerLeaderboardEntry.h"

namespace Code::Game {

class GetLeaderboardResult {
public:
    std::vector<PlayerLeaderboardEntry> Leaderboard;
    std::vector<std::string> Problems;
};

} // namespace Code::Game
