/*
 * Turns country codes into statistic names and back, and builds the ranking. Add reduces each
 * country's values to one stored row; Ranked then works on a copy of those rows, so adding and
 * ranking can alternate.
 */
#include "game/board/NationTable.h"

#include <algorithm>

#include "game/board/CountryCodes.h"

namespace Code::Game::Board {

namespace {
constexpr std::string_view kPrefix = "nation_";
}

std::string NationTable::StatisticName(ECountry country)
{
    return std::string(kPrefix) + std::string(CountryCodes::Text(country));
}

bool NationTable::IsNationStatistic(const std::string& statisticName, ECountry& country)
{
    // rfind with start 0 matches at the beginning only. On false, country keeps the caller's
    // value.
    if (statisticName.rfind(kPrefix, 0) != 0) return false;
    const auto found = CountryCodes::FromText(std::string_view(statisticName).substr(kPrefix.size()));
    if (found) country = *found;
    return found.has_value();
}

void NationTable::Add(ECountry country, const std::vector<std::int32_t>& bestValues)
{
    std::vector<std::int32_t> values = bestValues;
    std::sort(values.begin(), values.end(), std::greater<>());
    if (values.size() > static_cast<std::size_t>(kCountedPlayers)) values.resize(kCountedPlayers);
    Row row;
    row.Country = country;
    for (std::int32_t value : values) {
        if (value <= 0) continue;
        // Score is 64 bits wide, so ten values near the 32-bit maximum cannot overflow it.
        row.Score += value;
        ++row.Players;
    }
    rows_.push_back(row);
}

std::vector<NationTable::Row> NationTable::Ranked() const
{
    std::vector<Row> ranked = rows_;
    std::stable_sort(ranked.begin(), ranked.end(), [](const Row& a, const Row& b) {
        if (a.Score != b.Score) return a.Score > b.Score;
        return static_cast<int>(a.Country) < static_cast<int>(b.Country);
    });
    // Scores 50, 50, 30 get positions 0, 0, 2: a tie copies the position before it, and the next
    // lower score takes its own index.
    for (std::size_t i = 0; i < ranked.size(); ++i)
        ranked[i].Position =
            i > 0 && ranked[i].Score == ranked[i - 1].Score ? ranked[i - 1].Position : static_cast<int>(i);
    return ranked;
}

} // namespace Code::Game::Board
