#pragma once
// The font of world-space text: a glyph atlas baked once from the system's DejaVu Sans Bold (the
// built-in bitmap font if that is missing) and a layout that turns UTF-8 text into glyph quads.
#include <memory>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/Bounds.h"

#include "engine/render/Texture.h"
#include "engine/render/WorldText.h"

namespace Engine {

// A glyph in text space: x to the right, y up, one unit per line of text, the anchor at the
// centre of the block (or its left / right edge, by alignment).
struct GlyphQuad {
    glm::vec2 bottomLeft{0.0f};
    glm::vec2 topRight{0.0f};
    glm::vec2 uvTopLeft{0.0f};
    glm::vec2 uvBottomRight{0.0f};
};

// A sphere around laid-out glyphs, each grown by `margin` text units on every side (an outline),
// placed in the world at `anchor` with a text unit of `right` and `up`.
BoundingSphere GlyphsSphere(const std::vector<GlyphQuad>& glyphs, glm::vec3 anchor, glm::vec3 right, glm::vec3 up,
                            float margin);

class WorldTextFont {
public:
    WorldTextFont();
    ~WorldTextFont();
    WorldTextFont(const WorldTextFont&) = delete;
    WorldTextFont& operator=(const WorldTextFont&) = delete;

    // White with the glyphs' coverage in alpha.
    const std::shared_ptr<Texture>& Atlas() const { return atlas_; }
    bool UsesFallbackFont() const { return fallback_; }

    // Appends the quads of the text (blanks make none) and returns the width of its widest line.
    float Layout(std::string_view utf8, TextAlign align, std::vector<GlyphQuad>& out) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::shared_ptr<Texture> atlas_;
    bool fallback_ = false;
};

} // namespace Engine
