#pragma once
// A body variant of the footballer. Minimal record: the catalogue owner adds the picture.
#include <cstdint>
#include <string>

namespace Code::Game {

class Face {
public:
    std::string ID;  // name of the body variant's object under the footballer models
    std::string Name;
    bool UseSoftCurrency = true;
    std::int32_t Cost = 0;
    bool Unlocked = false;
};

} // namespace Code::Game
