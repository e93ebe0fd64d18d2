#pragma once
// A clothing kit: a data asset shared by every menu. Unlocked follows the profile's clothing unlock
// string (GameController::UpdateClothing).
#include <cstdint>
#include <memory>
#include <string>

namespace Engine {
class Texture;
}

namespace Code::Game {

class Clothing {
public:
    std::string ID; // name of the kit's object under the footballer models; PlayerData::SelectedClothingID
    bool UseSoftCurrency = true;
    std::string Name;
    std::int32_t Cost = 0;
    bool Unlocked = false;
    std::shared_ptr<Engine::Texture> Texture;
    std::int32_t UnlockedDataIndex = 0; // slot in PlayerInventory::ClothingUnlockedData
};

} // namespace Code::Game
