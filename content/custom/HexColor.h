#pragma once
// Colours written in the data assets as "#rrggbb" (or "#rrggbbaa") texts: the catalogue's looks,
// the flags and every colour a DataReader reads.
#include <optional>
#include <string_view>

#include <glm/vec4.hpp>

namespace Content {

class HexColor {
public:
    // nullopt for anything but '#' and 6 or 8 hex digits.
    static std::optional<glm::vec4> Parse(std::string_view text);
    // A colour mixed towards `other` by t (0: this one).
    static glm::vec4 Mix(glm::vec4 a, glm::vec4 b, float t);
    // Lighter (amount > 0) or darker (amount < 0), alpha kept.
    static glm::vec4 Shade(glm::vec4 color, float amount);
};

} // namespace Content
