#pragma once
// A background of the player card: a data asset shared by every menu. Unlocked is the asset's value
// at start, set in memory when bought (and restored from the cosmetic unlocks at start-up).
#include <cstdint>
#include <memory>
#include <string>

namespace Engine {
class Texture;
}

namespace Code::Game {

class PlayercardBackground {
public:
    std::string Name; // display name and identity of the background
    bool UseSoftCurrency = true;
    std::int32_t Cost = 0;
    bool Unlocked = false;
    std::shared_ptr<Engine::Texture> Texture; // the card-shaped picture, also the card's background
};

} // namespace Code::Game
