#pragma once
// A home country of the catalogue: a data asset shared by every menu. Every country can be chosen
// free of charge; the game never reads Unlocked.
#include <cstdint>
#include <memory>
#include <string>

#include "game/core/ECountry.h"

namespace Engine {
class Texture;
}

namespace Code::Game {

class Country {
public:
    ECountry CountryCode = ECountry::NL;      // the value kept in PlayerData::Country
    std::string Name;                         // display name, also named in the popup's question
    std::shared_ptr<Engine::Texture> Texture; // the flag
    bool UseSoftCurrency = true;
    bool Unlocked = true;
    std::int32_t Cost = 0;
};

} // namespace Code::Game
