#pragma once
// The designer's table for the kick of the day: the loadouts one of which everyone kicks with on a
// given day, and the bands the day's goals and dunes are drawn in (segment-local metres). Read
// from JSON; a missing or bad entry is logged and the built-in value kept.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Code::Game::Daily {

struct DailyTable {
    struct Loadout {
        std::string name = "standard";
        int power = 25;
        int bounce = 20;
    };
    struct Band {
        float from = 0.0f;
        float to = 0.0f;
    };
    std::vector<Loadout> loadouts{Loadout{}};
    std::vector<Band> goalBands{{25.0f, 60.0f}, {85.0f, 125.0f}, {150.0f, 185.0f}};
    Band goalX{-14.0f, 14.0f};
    int specialGoals = 1;
    std::vector<Band> duneBands{{55.0f, 85.0f}, {135.0f, 175.0f}};
    Band duneX{-6.0f, 6.0f};
    int attemptsPerDay = 3;

    // `source` names the data in log lines.
    static DailyTable FromJson(const nlohmann::json& document, const std::string& source);
};

} // namespace Code::Game::Daily
