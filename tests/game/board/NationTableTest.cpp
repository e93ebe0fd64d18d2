// The nations table from the countries' boards: the ten best count, ranked, ties share a place.
#include <gtest/gtest.h>

#include <vector>

#include "game/board/NationTable.h"

namespace {

using Code::Game::ECountry;
using Code::Game::Board::NationTable;

TEST(NationTableTest, EachCountryScoresItsTenBestDistances)
{
    NationTable table;
    table.Add(ECountry::NL, {100, 900, 50, 400, 300, 200, 800, 700, 600, 500, 1}); // 11: the 1 does not count
    table.Add(ECountry::BE, {5000});
    table.Add(ECountry::FR, {2400, 2400, 0, 0}); // players who moved away count nothing
    table.Add(ECountry::IT, {});
    table.Add(ECountry::DEN, {5000});

    const std::vector<NationTable::Row> ranked = table.Ranked();
    ASSERT_EQ(ranked.size(), 5u);
    // BE and DEN tie: one place, in the countries' order.
    EXPECT_EQ(ranked[0].Country, ECountry::BE);
    EXPECT_EQ(ranked[1].Country, ECountry::DEN);
    EXPECT_EQ(ranked[0].Position, 0);
    EXPECT_EQ(ranked[1].Position, 0);
    EXPECT_EQ(ranked[2].Country, ECountry::FR);
    EXPECT_EQ(ranked[2].Score, 4800);
    EXPECT_EQ(ranked[2].Position, 2);
    EXPECT_EQ(ranked[2].Players, 2);
    EXPECT_EQ(ranked[3].Country, ECountry::NL);
    EXPECT_EQ(ranked[3].Score, 4550);
    EXPECT_EQ(ranked[3].Players, 10);
    EXPECT_EQ(ranked[3].Position, 3);
    EXPECT_EQ(ranked[4].Country, ECountry::IT);
    EXPECT_EQ(ranked[4].Score, 0);
}

TEST(NationTableTest, StatisticNamesNameTheirCountry)
{
    EXPECT_EQ(NationTable::StatisticName(ECountry::DEN), "nation_DEN");
    ECountry country = ECountry::NL;
    EXPECT_TRUE(NationTable::IsNationStatistic("nation_SWE", country));
    EXPECT_EQ(country, ECountry::SWE);
    EXPECT_FALSE(NationTable::IsNationStatistic("nation_XX", country));
    EXPECT_FALSE(NationTable::IsNationStatistic("top_distance", country));
    EXPECT_FALSE(NationTable::IsNationStatistic("nation_", country));
}

} // namespace
