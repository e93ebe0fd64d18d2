#pragma once
// Profile values a designer can set on the controller. The game reads none of them: a new profile
// always starts from PlayerData's own defaults.
#include <cstdint>
#include <string>

#include "game/core/ECountry.h"

namespace Code::Game {

class StartPlayerData {
public:
    std::string Name;
    std::int32_t Level = 0;
    ECountry Country = ECountry::NL;
    std::int32_t TopDistance = 0;
    std::int32_t TopHeight = 0;
    std::int32_t TopSpeed = 0;
    std::int32_t Accuracy = 0;
    std::int32_t PowerLevel = 0;
    std::int32_t BounceLevel = 0;
    std::int32_t SoftCurrency = 0;
    std::int32_t HardCurrency = 0;
};

} // namespace Code::Game
