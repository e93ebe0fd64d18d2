#pragma once
// Currencies and unlocks of the profile. An unlock string holds one character per catalogue slot:
// "1" unlocked, anything else locked; sixteen characters are the normal length.
#include <cstdint>
#include <string>

namespace Code::Game {

class PlayerInventory {
public:
    static constexpr std::size_t kUnlockSlots = 16;
    static constexpr const char* kDefaultUnlocks = "1000000000000000";
    // Longer texts are not unlock strings (the backend refuses a push that carries one).
    static constexpr std::size_t kMaxUnlockLength = 256;

    std::int32_t SoftCurrency = 0;
    std::int32_t HardCurrency = 0;
    std::string ClothingUnlockedData = kDefaultUnlocks;
    std::string FootballUnlockedData = kDefaultUnlocks;

    bool operator==(const PlayerInventory&) const = default;
};

} // namespace Code::Game
