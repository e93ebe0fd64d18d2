/*
 * Builds the day's table from JSON. FromJson starts with the built-in values and hands the members
 * to small readers, which overwrite a member when its JSON entry is usable and otherwise leave it
 * alone, so a table comes out whatever the document holds. Absent keys pass without a log line.
 * The special goal count is read after the goal bands because it is limited by how many there are.
 */
#include "game/daily/DailyTable.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/core/PlayerStatistics.h"

namespace Code::Game::Daily {

namespace {

using Json = nlohmann::json;

bool ReadBand(const Json& value, DailyTable::Band& band)
{
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) return false;
    const float a = value[0].get<float>();
    const float b = value[1].get<float>();
    // Written as a negation so that a NaN end fails too. Equal ends pass, so [5, 5] is a valid
    // band.
    if (!(a <= b)) return false;
    band = {a, b};
    return true;
}

void ReadBands(const Json& document, const char* key, std::vector<DailyTable::Band>& bands, const std::string& source)
{
    if (!document.contains(key)) return;
    std::vector<DailyTable::Band> read;
    const Json& list = document[key];
    if (list.is_array())
        for (const Json& entry : list) {
            DailyTable::Band band;
            if (ReadBand(entry, band)) read.push_back(band);
        }
    // All or nothing: if one of three entries is [60, 25], two are read, the sizes differ and the
    // whole list is refused rather than used with a band missing.
    if (read.empty() || !list.is_array() || read.size() != list.size()) {
        Engine::Log::Warning(source + ": \"" + key + "\" is not a list of [from, to] bands; the built-in ones stay");
        return;
    }
    bands = std::move(read);
}

void ReadOneBand(const Json& document, const char* key, DailyTable::Band& band, const std::string& source)
{
    if (document.contains(key) && !ReadBand(document[key], band))
        Engine::Log::Warning(source + ": \"" + key + "\" is not a [from, to] pair; the built-in one stays");
}

int Level(const Json& entry, const char* key, int fallback)
{
    // A value such as 25.5 is not an integer and gives the fallback, while an integer outside the
    // upgrade range is pulled to its nearer end.
    if (!entry.contains(key) || !entry[key].is_number_integer()) return fallback;
    return std::clamp(entry[key].get<int>(), static_cast<int>(PlayerStatistics::kMinUpgradeLevel),
                      static_cast<int>(PlayerStatistics::kMaxUpgradeLevel));
}

void ReadLoadouts(const Json& document, std::vector<DailyTable::Loadout>& loadouts, const std::string& source)
{
    if (!document.contains("loadouts")) return;
    std::vector<DailyTable::Loadout> read;
    if (document["loadouts"].is_array())
        for (const Json& entry : document["loadouts"]) {
            // Unlike a bad band, a bad loadout is skipped by itself without a log line; the
            // warning below comes when none is left.
            if (!entry.is_object() || !entry.contains("power") || !entry.contains("bounce")) continue;
            DailyTable::Loadout loadout;
            if (entry.contains("name") && entry["name"].is_string()) loadout.name = entry["name"].get<std::string>();
            loadout.power = Level(entry, "power", loadout.power);
            loadout.bounce = Level(entry, "bounce", loadout.bounce);
            read.push_back(loadout);
        }
    if (read.empty()) {
        Engine::Log::Warning(source + ": no usable \"loadouts\"; the built-in one stays");
        return;
    }
    loadouts = std::move(read);
}

} // namespace

DailyTable DailyTable::FromJson(const Json& document, const std::string& source)
{
    DailyTable table;
    if (!document.is_object()) {
        Engine::Log::Warning(source + ": not a JSON object; the built-in daily table is used");
        return table;
    }
    ReadLoadouts(document, table.loadouts, source);
    ReadBands(document, "goalBands", table.goalBands, source);
    ReadOneBand(document, "goalX", table.goalX, source);
    ReadBands(document, "duneBands", table.duneBands, source);
    ReadOneBand(document, "duneX", table.duneX, source);
    // Must follow the reading of goalBands, whose current size is the upper limit: with two bands,
    // a value of 5 becomes 2.
    if (document.contains("specialGoals") && document["specialGoals"].is_number_integer())
        table.specialGoals =
            std::clamp(document["specialGoals"].get<int>(), 0, static_cast<int>(table.goalBands.size()));
    // Zero or a negative count becomes 1.
    if (document.contains("attemptsPerDay") && document["attemptsPerDay"].is_number_integer())
        table.attemptsPerDay = std::max(1, document["attemptsPerDay"].get<int>());
    return table;
}

} // namespace Code::Game::Daily
