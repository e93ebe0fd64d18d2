/*
 * Checks upgrade prices per level and the Decimal type's rounding, scale and comparison. Most
 * results are compared as text, which also shows the decimal places.
 */
#include <gtest/gtest.h>

#include "game/core/Decimal.h"
#include "game/core/UpgradeCostHelper.h"

namespace {

using Code::Game::Decimal;
using Code::Game::UpgradeCostHelper;

TEST(UpgradeCostHelperTest, CostTable)
{
    struct Case {
        int level;
        const char* cost;
    };
    // The cost is 2000 times the level minus 1000, capped at 50000: level 25 gives 49000, while
    // level 26 would give 51000 and hits the cap.
    const Case cases[] = {{1, "1000"}, {2, "3000"}, {10, "19000"}, {25, "49000"}, {26, "50000"}, {99, "50000"}};
    for (const Case& c : cases) {
        const Decimal cost = UpgradeCostHelper::CalculateNextUpgradeCost(c.level);
        EXPECT_EQ(cost.ToString(), c.cost) << c.level;
        EXPECT_EQ(cost.ToInt32(), std::stoi(c.cost)) << c.level;
    }
    EXPECT_EQ(UpgradeCostHelper::MaxCost, 50000);
}

TEST(DecimalTest, RoundingGoesToTheEvenNeighbourOnTies)
{
    struct Case {
        std::int64_t units;
        int scale;
        const char* rounded;
    };
    // The value is units divided by ten to the power of scale: 2500 at scale 3 is 2.5 and goes to
    // 2, 1500 is 1.5 and also goes to 2.
    const Case cases[] = {{1499, 3, "1"},   {1500, 3, "2"},  {2500, 3, "2"}, {2501, 3, "3"}, {-2500, 3, "-2"},
                          {-1500, 3, "-2"}, {-501, 3, "-1"}, {-499, 3, "0"}, {7, 0, "7"}};
    for (const Case& c : cases)
        EXPECT_EQ(Decimal::FromUnits(c.units, c.scale).RoundedToEven(0).ToString(), c.rounded) << c.units;
}

TEST(DecimalTest, KeepsItsDecimalPlacesAndComparesByValue)
{
    EXPECT_EQ(Decimal(1499).ShiftedRight(3).ToString(), "1.499");
    EXPECT_EQ(Decimal(-5).ShiftedRight(3).ToString(), "-0.005");
    EXPECT_EQ(Decimal::FromUnits(25, 1) * 3, Decimal::FromUnits(75, 1));
    EXPECT_EQ(Decimal::FromUnits(10, 1), Decimal(1));
    EXPECT_LT(Decimal::FromUnits(9999, 4), Decimal(1));
    // -1.9 becomes -1: the conversion cuts towards zero and does not round.
    EXPECT_EQ(Decimal::FromUnits(-19, 1).ToInt32(), -1);
}

} // namespace
