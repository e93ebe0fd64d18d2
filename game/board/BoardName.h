#pragma once
// The name a player shows on the boards, made from the profile: the name the player typed, fitted
// to the service's 3 to 25 characters, and the home country's code in brackets, "Ada [NL]", so that
// every row of every board can show a flag without a call per row. Names shorter than 3 characters
// are padded with '_' (an empty one becomes "Player"), longer ones are cut; control characters
// and broken UTF-8 are dropped and spaces at the ends trimmed. The profile keeps what was typed.
#include <optional>
#include <string>
#include <string_view>

#include "game/core/ECountry.h"

namespace Code::Game::Board {

class BoardName {
public:
    static constexpr std::size_t kMinCharacters = 3;
    static constexpr std::size_t kMaxCharacters = 25;

    std::string Name;
    // The country of the tag; nullopt for a display name without one.
    std::optional<ECountry> Country;

    // The display name to send for a profile.
    static std::string Compose(std::string_view profileName, ECountry country);
    // Splits a display name from a board row into the name and its country tag (a row without a
    // tag keeps its whole text as the name; an empty one reads as "Player").
    static BoardName Parse(std::string_view displayName);
    // The name part alone, fitted to between kMinCharacters and `maxCharacters` characters.
    static std::string Fit(std::string_view typed, std::size_t maxCharacters);
};

} // namespace Code::Game::Board
