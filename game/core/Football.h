#pragma once
// A ball skin: a data asset shared by every menu. Unlocked follows the profile's football unlock
// string (GameController::UpdateFootballs). The ball model takes Mesh and Material when the skin is
// chosen.
#include <cstdint>
#include <memory>
#include <string>

namespace Engine {
class Mesh;
class Texture;
struct Material;
} // namespace Engine

namespace Code::Game {

class Football {
public:
    std::string Name; // display name and identity: the value kept in PlayerData::SelectedBallID
    bool UseSoftCurrency = true;
    std::int32_t Cost = 0;
    bool Unlocked = false;
    std::shared_ptr<Engine::Material> Material;
    std::shared_ptr<const Engine::Mesh> Mesh;
    std::shared_ptr<Engine::Texture> Texture;
    std::int32_t UnlockedDataIndex = 0; // slot in PlayerInventory::FootballUnlockedData
};

} // namespace Code::Game
