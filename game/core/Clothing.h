#pragma once
// A clothing kit. Minimal record: the catalogue owner adds the picture.
#include <cstdint>
#include <string>

namespace Code::Game {

class Clothing {
public:
    std::string ID;  // name of the kit's object under the footballer models
    bool UseSoftCurrency = true;
    std::string Name;
    std::int32_t Cost = 0;
    bool Unlocked = false;
    std::int32_t UnlockedDataIndex = 0;  // slot in PlayerInventory::ClothingUnlockedData
};

} // namespace Code::Game
