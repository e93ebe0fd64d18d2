#pragma once
// The player's statistics in the order the service returned them. Entries that were not a name and
// a 32-bit whole number are left out and described in Problems.
#include <string>
#include <vector>

#include "game/backend/StatisticValue.h"

namespace Code::Game {

class GetPlayerStatisticsResult {
public:
    std::vector<StatisticValue> Statistics;
    std::vector<std::string> Problems;
};

} // namespace Code::Game
