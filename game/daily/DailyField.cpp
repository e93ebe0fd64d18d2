/*
 * Draws a day's goals, special marks, dunes and loadout from a single generator seeded by the
 * date. Make's order of draws is part of the result: an added, removed or moved draw shifts the
 * numbers that later ones receive, and so changes the days' fields. Describe and the comparison
 * only read the finished field.
 */
#include "game/daily/DailyField.h"

#include <cmath>
#include <cstdint>

#include <nlohmann/json.hpp>

namespace Code::Game::Daily {

namespace {

// xorshift64*: small, fast and the same everywhere.
class DayGenerator {
public:
    // A zero state would stay zero through every shift and xor, so seed 0 is replaced.
    explicit DayGenerator(std::uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    std::uint64_t Next()
    {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return state_ * 0x2545F4914F6CDD1Dull;
    }
    // [0, count)
    std::size_t Index(std::size_t count) { return count ? static_cast<std::size_t>(Next() % count) : 0; }
    // A value in the band on a grid of `step`, exactly the same everywhere.
    float In(const DailyTable::Band& band, float step)
    {
        // Both ends can be drawn: a band of 1 to 2 with step 0.25 has 4 steps, and the modulo 5
        // picks among 1, 1.25, 1.5, 1.75 and 2. The band must not run backwards.
        const auto steps = static_cast<std::uint64_t>(std::floor((band.to - band.from) / step));
        return band.from + step * static_cast<float>(Next() % (steps + 1));
    }

private:
    std::uint64_t state_;
};

} // namespace

DailyField DailyField::Make(const DailyDate& date, const DailyTable& table)
{
    DailyField field;
    field.date = date;
    DayGenerator random(date.Seed());
    field.loadout = table.loadouts[random.Index(table.loadouts.size())];
    // Braces evaluate left to right, so x is drawn before z on every compiler.
    for (const DailyTable::Band& band : table.goalBands)
        field.goals.push_back({random.In(table.goalX, 0.25f), random.In(band, 0.25f), false});
    // A goal that is already special costs a draw but is not counted; the check against the goal
    // count ends the loop when the table asks for more special goals than there are.
    for (int placed = 0; placed < table.specialGoals && placed < static_cast<int>(field.goals.size());) {
        Goal& goal = field.goals[random.Index(field.goals.size())];
        if (goal.special) continue;
        goal.special = true;
        ++placed;
    }
    for (const DailyTable::Band& band : table.duneBands)
        field.dunes.push_back({random.In(table.duneX, 0.25f), random.In(band, 0.25f)});
    return field;
}

void DailyField::Describe(nlohmann::ordered_json& out) const
{
    out["date"] = date.Text();
    nlohmann::ordered_json goalList = nlohmann::ordered_json::array();
    for (const Goal& g : goals) goalList.push_back({{"x", g.x}, {"z", g.z}, {"special", g.special}});
    nlohmann::ordered_json duneList = nlohmann::ordered_json::array();
    for (const Dune& d : dunes) duneList.push_back({{"x", d.x}, {"z", d.z}});
    out["goals"] = std::move(goalList);
    out["dunes"] = std::move(duneList);
    out["loadout"] = loadout.name;
    out["power"] = loadout.power;
    out["bounce"] = loadout.bounce;
}

bool DailyField::operator==(const DailyField& other) const
{
    auto sameGoal = [](const Goal& a, const Goal& b) { return a.x == b.x && a.z == b.z && a.special == b.special; };
    auto sameDune = [](const Dune& a, const Dune& b) { return a.x == b.x && a.z == b.z; };
    if (goals.size() != other.goals.size() || dunes.size() != other.dunes.size()) return false;
    for (std::size_t i = 0; i < goals.size(); ++i)
        if (!sameGoal(goals[i], other.goals[i])) return false;
    for (std::size_t i = 0; i < dunes.size(); ++i)
        if (!sameDune(dunes[i], other.dunes[i])) return false;
    return loadout.name == other.loadout.name && loadout.power == other.loadout.power &&
           loadout.bounce == other.loadout.bounce;
}

} // namespace Code::Game::Daily
