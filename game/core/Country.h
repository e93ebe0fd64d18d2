#pragma once
// A home country of the catalogue. Minimal record: the catalogue owner adds the flag texture.
#include <cstdint>
#include <string>

#include "game/core/ECountry.h"

namespace Code::Game {

class Country {
public:
    ECountry CountryCode = ECountry::NL;
    std::string Name;
    bool UseSoftCurrency = true;
    bool Unlocked = true;
    std::int32_t Cost = 0;
};

} // namespace Code::Game
