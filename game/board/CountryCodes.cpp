/*
 * Translates countries to their short texts and back through one table, where a country's numeric
 * value is its index. The order of the texts must therefore match the values of ECountry, which
 * have to run from 0 without gaps.
 */
#include "game/board/CountryCodes.h"

namespace Code::Game::Board {

namespace {

constexpr std::string_view kTexts[CountryCodes::kCount] = {"NL", "AU", "BE", "CR",  "CZ",  "DEN", "EN",  "FIN",
                                                           "FR", "GE", "HU", "IT",  "MAC", "PL",  "POR", "RU",
                                                           "SC", "SL", "SP", "SWE", "SWI", "TU",  "UKR", "WA"};

std::array<ECountry, CountryCodes::kCount> MakeAll()
{
    std::array<ECountry, CountryCodes::kCount> all{};
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<ECountry>(i);
    return all;
}

} // namespace

const std::array<ECountry, CountryCodes::kCount>& CountryCodes::All()
{
    static const std::array<ECountry, kCount> all = MakeAll();
    return all;
}

std::string_view CountryCodes::Text(ECountry country)
{
    const auto index = static_cast<std::size_t>(country);
    // A value outside the table reads as "NL", so the lookup stays within bounds.
    return index < kCount ? kTexts[index] : std::string_view("NL");
}

std::optional<ECountry> CountryCodes::FromText(std::string_view text)
{
    // The comparison is exact, so "nl" finds nothing.
    for (std::size_t i = 0; i < kCount; ++i)
        if (kTexts[i] == text) return static_cast<ECountry>(i);
    return std::nullopt;
}

} // namespace Code::Game::Board
