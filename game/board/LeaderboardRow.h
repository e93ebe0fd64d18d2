#pragma once
// One row of the leaderboard screen: the place (counted from 1), the flag, the name, the value
// (a best distance, or a nation's score) and whether it is the player's own.
#include <cstdint>
#include <optional>
#include <string>

#include "game/core/ECountry.h"

namespace Code::Game::Board {

class LeaderboardRow {
public:
    std::int64_t Place = 0;
    std::optional<ECountry> Country;
    std::string Name;
    std::int64_t Value = 0;
    bool Own = false;

    bool operator==(const LeaderboardRow&) const = default;
};

} // namespace Code::Game::Board
