#pragma once
// Price of the kick-power and bounce upgrades, in exact decimal arithmetic.
#include <cstdint>

#include "game/core/Decimal.h"

namespace Code::Game {

class UpgradeCostHelper {
public:
    // The most an upgrade ever costs.
    static constexpr std::int32_t MaxCost = 50000;

    // Price of raising a level from `currentLevel` to `currentLevel` + 1: (2L - 1) x 1000 for every
    // level L >= 1, capped at MaxCost (from level 26 on).
    static Decimal CalculateNextUpgradeCost(std::int32_t currentLevel);

private:
    // round((2000 L - 501) / 1000) x 1000, ties to even, without the cap.
    static Decimal CalculateNextUpgradeCostRaw(std::int32_t currentLevel);
};

} // namespace Code::Game
