#pragma once
// A ball skin. Minimal record: the catalogue owner adds mesh, material and picture.
#include <cstdint>
#include <string>

namespace Code::Game {

class Football {
public:
    std::string Name;  // also the value kept in PlayerData::SelectedBallID
    bool UseSoftCurrency = true;
    std::int32_t Cost = 0;
    bool Unlocked = false;
    std::int32_t UnlockedDataIndex = 0;  // slot in PlayerInventory::FootballUnlockedData
};

} // namespace Code::Game
