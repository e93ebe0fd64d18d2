#pragma once
// Best values and upgrade levels of the profile. Field order is the order of the stored document.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Code::Game {

class PlayerStatistics {
public:
    static constexpr std::int32_t kMinUpgradeLevel = 1;
    static constexpr std::int32_t kMaxUpgradeLevel = 99;

    std::int32_t Level = 1;       // derived from the two upgrade levels (PlayerData::CalculateLevel)
    std::int32_t TopDistance = 0; // best kick distance, whole units along the field
    std::int32_t TopHeight = 0;   // best ball height, whole units
    std::int32_t TopSpeed = 0;    // best flight speed, whole units of the parabola speed
    std::int32_t Accuracy = 0;    // runs in which the ball went through a goal
    std::int32_t PowerLevel = 1;  // kick power upgrade, 1 to 99
    std::int32_t BounceLevel = 1; // bounce upgrade, 1 to 99

    // Brings every field into its range (upgrade levels 1 to 99, the player level 0 to 99, best
    // values and goals not below 0). Each value changed is described in `problems` as
    // "<prefix><field> <old value> is outside <range>; <new value> is used".
    void BringIntoRange(std::string_view prefix, std::vector<std::string>& problems);

    bool operator==(const PlayerStatistics&) const = default;
};

} // namespace Code::Game
