#pragma once
// The short text of each home country ("NL", "DEN", ...), as the boards and the catalogue spell it.
#include <array>
#include <optional>
#include <string_view>

#include "game/core/ECountry.h"

namespace Code::Game::Board {

class CountryCodes {
public:
    static constexpr std::size_t kCount = 24;

    // Every country in the order of its value.
    static const std::array<ECountry, kCount>& All();
    static std::string_view Text(ECountry country);
    // nullopt for a text that names no country.
    static std::optional<ECountry> FromText(std::string_view text);
};

} // namespace Code::Game::Board
