#pragma once
// The colour of a tap zone under the sweeping arrow. Values are stored in the tap data.
#include <optional>
#include <string_view>

namespace Code::Game::TimedTap {

enum class ETapColor { RED = 0, YELLOW = 1, ORANGE = 2, ORANGEYELLOW = 3 };

constexpr std::string_view ToString(ETapColor color)
{
    switch (color) {
    case ETapColor::RED: return "RED";
    case ETapColor::YELLOW: return "YELLOW";
    case ETapColor::ORANGE: return "ORANGE";
    case ETapColor::ORANGEYELLOW: return "ORANGEYELLOW";
    }
    return "?";
}

inline std::optional<ETapColor> TapColorFromString(std::string_view text)
{
    for (ETapColor c : {ETapColor::RED, ETapColor::YELLOW, ETapColor::ORANGE, ETapColor::ORANGEYELLOW})
        if (ToString(c) == text) return c;
    return std::nullopt;
}

} // namespace Code::Game::TimedTap
