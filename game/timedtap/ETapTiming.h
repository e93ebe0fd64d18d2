#pragma once
// The rating of a tap, from the colour the arrow was over.
#include <optional>
#include <string_view>

namespace Code::Game::TimedTap {

enum class ETapTiming { PERFECT = 0, WELLDONE = 1, OKAY = 2, BAD = 3 };

constexpr std::string_view ToString(ETapTiming timing)
{
    switch (timing) {
    case ETapTiming::PERFECT: return "PERFECT";
    case ETapTiming::WELLDONE: return "WELLDONE";
    case ETapTiming::OKAY: return "OKAY";
    case ETapTiming::BAD: return "BAD";
    }
    return "?";
}

inline std::optional<ETapTiming> TapTimingFromString(std::string_view text)
{
    for (ETapTiming t : {ETapTiming::PERFECT, ETapTiming::WELLDONE, ETapTiming::OKAY, ETapTiming::BAD})
        if (ToString(t) == text) return t;
    return std::nullopt;
}

} // namespace Code::Game::TimedTap
