/*
 * Holds the limits of the statistics in one table and clamps a record against it, reporting each
 * change. A new statistic needs a row here, or its stored value is taken as it is.
 */
#include "game/core/PlayerStatistics.h"

#include <algorithm>
#include <limits>

namespace Code::Game {

namespace {

struct FieldRange {
    const char* name;
    // A pointer to member, so one loop can reach each field of whichever record is being checked.
    std::int32_t PlayerStatistics::*field;
    std::int32_t min;
    std::int32_t max;
};

// Doubles as the sign for "no upper limit": clamping to it changes nothing, and RangeText then
// writes "0 and up".
constexpr std::int32_t kNoMax = std::numeric_limits<std::int32_t>::max();

// The player level is half of each upgrade level, so it spans 0 (both at 1) to 99.
constexpr FieldRange kRanges[] = {
    {"Level", &PlayerStatistics::Level, 0, PlayerStatistics::kMaxUpgradeLevel},
    {"TopDistance", &PlayerStatistics::TopDistance, 0, kNoMax},
    {"TopHeight", &PlayerStatistics::TopHeight, 0, kNoMax},
    {"TopSpeed", &PlayerStatistics::TopSpeed, 0, kNoMax},
    {"Accuracy", &PlayerStatistics::Accuracy, 0, kNoMax},
    {"PowerLevel", &PlayerStatistics::PowerLevel, PlayerStatistics::kMinUpgradeLevel,
     PlayerStatistics::kMaxUpgradeLevel},
    {"BounceLevel", &PlayerStatistics::BounceLevel, PlayerStatistics::kMinUpgradeLevel,
     PlayerStatistics::kMaxUpgradeLevel},
};

std::string RangeText(const FieldRange& range)
{
    return range.max == kNoMax ? std::to_string(range.min) + " and up"
                               : std::to_string(range.min) + " to " + std::to_string(range.max);
}

} // namespace

void PlayerStatistics::BringIntoRange(std::string_view prefix, std::vector<std::string>& problems)
{
    for (const FieldRange& range : kRanges) {
        std::int32_t& value = this->*range.field;
        const std::int32_t kept = std::clamp(value, range.min, range.max);
        if (kept == value) continue;
        // `value` refers to the field itself, so the text is built before the overwrite. A
        // PowerLevel of 0 is reported as "PowerLevel 0 is outside 1 to 99; 1 is used", after the
        // prefix.
        problems.push_back(std::string(prefix) + range.name + " " + std::to_string(value) + " is outside " +
                           RangeText(range) + "; " + std::to_string(kept) + " is used");
        value = kept;
    }
}

} // namespace Code::Game
