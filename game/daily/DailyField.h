#pragma once
// The field and loadout of one day: where the goals of a segment stand and which of them are
// special, where its dunes lie and how high, and the power and bounce levels everyone kicks with.
// Drawn from the day's seed with a generator of its own (fixed integer arithmetic), so the normal
// game's randomness is never touched and every machine draws the same field.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/daily/DailyDate.h"
#include "game/daily/DailyTable.h"

namespace Code::Game::Daily {

struct DailyField {
    struct Goal {
        float x = 0.0f;
        float z = 0.0f;
        bool special = false;
    };
    struct Dune {
        float x = 0.0f;
        float z = 0.0f;
    };
    DailyDate date;
    std::vector<Goal> goals;
    std::vector<Dune> dunes;
    DailyTable::Loadout loadout;

    static DailyField Make(const DailyDate& date, const DailyTable& table);
    // The field and loadout as one JSON object (date, goals, dunes, power, bounce).
    void Describe(nlohmann::ordered_json& out) const;
    // The same goals, dunes and loadout (the date aside).
    bool operator==(const DailyField&) const;
};

} // namespace Code::Game::Daily
