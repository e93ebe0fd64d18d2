#include "game/core/UpgradeCostHelper.h"

#include <algorithm>

namespace Code::Game {

Decimal UpgradeCostHelper::CalculateNextUpgradeCost(std::int32_t currentLevel)
{
    return std::min(CalculateNextUpgradeCostRaw(currentLevel), Decimal(MaxCost));
}

Decimal UpgradeCostHelper::CalculateNextUpgradeCostRaw(std::int32_t currentLevel)
{
    // Widened so that no level can overflow the product; within the levels 1 to 99 this is the
    // same 32-bit value the formula names.
    const std::int64_t thousandths = 2000 * static_cast<std::int64_t>(currentLevel) - 501;
    return Decimal(thousandths).ShiftedRight(3).RoundedToEven(0) * 1000;
}

} // namespace Code::Game
