#pragma once
// Makes a stored document that one bad value would make unreadable readable again, value by value:
// a number beyond the double range ("1e999"), a NaN or Infinity word, or a text holding broken UTF-8
// (or a broken escape) is replaced by the unreadable-value marker, so that the reader gives that
// field its default and keeps the rest. Everything else is copied as it is; text that is still not
// JSON afterwards stays unreadable. Nesting deeper than kMaxDepth gives nullopt (no stored profile
// nests that deep).
#include <optional>
#include <string>
#include <string_view>

namespace Code::Game {

class JsonRepair {
public:
    static constexpr int kMaxDepth = 64;
    // A JSON text value the game never writes: it stands for a value that could not be read.
    static constexpr std::string_view kUnreadableMarker = "\x1f unreadable value \x1f";

    // The repaired text, and how many values were replaced.
    struct Result {
        std::string text;
        int replaced = 0;
    };
    static std::optional<Result> Repair(std::string_view text);
};

} // namespace Code::Game
