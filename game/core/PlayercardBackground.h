#pragma once
// A background of the player card. Minimal record: the catalogue owner adds the picture.
#include <cstdint>
#include <string>

namespace Code::Game {

class PlayercardBackground {
public:
    std::string Name;
    bool UseSoftCurrency = true;
    std::int32_t Cost = 0;
    bool Unlocked = false;
};

} // namespace Code::Game
