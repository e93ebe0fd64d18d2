#pragma once
// The nations table: every home country has a board of its own (the statistic "nation_NL", ...)
// holding the best distance of each player whose home it is now; a player who moves is taken off
// the old board (set to 0) and put on the new one. A country's score is the sum of the
// kCountedPlayers best distances on its board, so reading the table costs one page of
// kCountedPlayers rows per country, however many players there are.
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/ECountry.h"

namespace Code::Game::Board {

class NationTable {
public:
    static constexpr int kCountedPlayers = 10;

    struct Row {
        ECountry Country = ECountry::NL;
        std::int64_t Score = 0;
        // Players with a distance above 0 among the counted ones.
        int Players = 0;
        // Place in the table, counted from 0; equal scores share the lower place.
        int Position = 0;
    };

    static std::string StatisticName(ECountry country);
    // Whether `statisticName` is a country's board, and whose.
    static bool IsNationStatistic(const std::string& statisticName, ECountry& country);

    // Adds one country's top rows (values of at most kCountedPlayers players; more are ignored,
    // values of 0 or less count for nothing).
    void Add(ECountry country, const std::vector<std::int32_t>& bestValues);
    // Highest score first; equal scores by the country's order.
    std::vector<Row> Ranked() const;

private:
    std::vector<Row> rows_;
};

} // namespace Code::Game::Board
