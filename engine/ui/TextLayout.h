#pragma once
// Internal to engine/ui: breaks a label's text into lines (explicit '\n', and word wrapping to a
// width) and measures them. Line height equals the font size.
#include <cstddef>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace Engine::UI {

struct TextLine {
    std::size_t begin = 0; // byte range in the text
    std::size_t end = 0;
    float width = 0.0f;
};

class TextLayout {
public:
    // wrapWidth <= 0: no wrapping. `out` is cleared and refilled (its capacity is reused).
    static void Break(std::string_view text, float size, bool bold, float wrapWidth, std::vector<TextLine>& out);
    // Size of the whole block.
    static glm::vec2 Measure(std::string_view text, float size, bool bold, float wrapWidth);
};

} // namespace Engine::UI
