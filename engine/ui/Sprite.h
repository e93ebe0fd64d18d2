#pragma once
// A procedural sprite: a named description of a shape drawn with vector primitives, so the game
// needs no image files. Colours are the sprite's own; the Image colour multiplies them. Sizes
// (corner radius, outline) are canvas units; shapes are drawn to fit the rectangle of the Image
// (keeping `aspect` when the Image preserves aspect).
#include <array>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace Engine::UI {

enum class SpriteShape {
    Rect,        // plain filled rectangle
    RoundedRect, // filled rectangle with cornerRadius
    Gradient,    // rectangle from `primary` (top) to `secondary` (bottom), cornerRadius and a gloss allowed
    Circle,      // filled ellipse fitting the rectangle
    Ring,        // circle outline, `thickness` fraction of the radius
    Coin,        // gold disc with a rim and an embossed mark (primary disc, secondary rim)
    Gem,         // faceted diamond (primary body, secondary facets)
    Gear,        // settings cog with a hole
    Pause,       // two bars
    Play,        // right-pointing triangle
    Arrow,       // arrow pointing up, turned by rotationDegrees
    Lock,        // padlock (primary body, secondary shackle)
    Check,       // tick mark
    Cross,       // X mark
    Star,        // five-pointed star
    Shirt,       // football shirt
    Ball,        // football: white disc with dark patches (primary, secondary)
    FlagStripes, // up to three stripes, vertical or horizontal
    BackChevron, // "<" chevron
    Plus,        // + mark
    Trophy,      // cup on a base
    Share,       // three linked dots
    Music,       // a note
    Speaker,     // loudspeaker
    Vibrate,     // phone with shake marks
    Home,        // house outline
    Podium,      // three steps, the tallest in the middle, a star over it (primary steps, secondary star)
};

struct Sprite {
    std::string name;
    SpriteShape shape = SpriteShape::Rect;
    glm::vec4 primary{1.0f};
    glm::vec4 secondary{0.0f, 0.0f, 0.0f, 1.0f};
    float cornerRadius = 0.0f;    // RoundedRect, Gradient
    float thickness = 0.18f;      // Ring, Check, Cross, Arrow, Chevron strokes: fraction of the side
    float rotationDegrees = 0.0f; // Arrow, Play, BackChevron: counter-clockwise turn
    float outlineWidth = 0.0f;    // RoundedRect, Rect, Circle: an outline in `outlineColor`
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    std::array<glm::vec4, 3> stripes{glm::vec4{1.0f}, glm::vec4{1.0f}, glm::vec4{1.0f}};
    int stripeCount = 3;
    bool verticalStripes = true;
    glm::vec2 aspect{1.0f, 1.0f}; // natural width : height, for preserve-aspect images
    // Gradient: a gloss, white of glossAlpha over a band across the upper part, drawn with the
    // shape: inset glossInset units from the sides (x) and the top (y), its lower edge at
    // glossLine of the height from the top, its corners rounded by glossRadius units.
    float glossAlpha = 0.0f;
    glm::vec2 glossInset{14.0f, 9.0f};
    float glossLine = 0.455f;
    float glossRadius = 20.0f;
    // RoundedRect: only the lowest drawnHeight units are filled (0: all of it), for a base that
    // a face covers above them. The image still takes its whole rectangle (and the pointer there).
    float drawnHeight = 0.0f;

    static Sprite Solid(glm::vec4 color = glm::vec4{1.0f});
    static Sprite Rounded(float cornerRadius, glm::vec4 color = glm::vec4{1.0f});
    static Sprite VerticalGradient(glm::vec4 top, glm::vec4 bottom, float cornerRadius = 0.0f);
    static Sprite Icon(SpriteShape shape, glm::vec4 primary = glm::vec4{1.0f},
                       glm::vec4 secondary = glm::vec4{0.0f, 0.0f, 0.0f, 1.0f});
    static Sprite Flag(std::array<glm::vec4, 3> stripes, int count = 3, bool vertical = true);
};

} // namespace Engine::UI
