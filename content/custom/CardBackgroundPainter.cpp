/*
 * Paints a card background in two passes over the canvas. The first computes each pixel from the
 * gradient, the accent pattern, a vignette and a glow; the second cuts the corners through alpha.
 * PatternAt gives only the strength of the accent, and Paint does the mixing.
 */
#include "content/custom/CardBackgroundPainter.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <cmath>

#include "content/custom/HexColor.h"
#include "content/custom/PixelCanvas.h"
#include "content/custom/Shapes.h"

namespace Content {

namespace {

// How much accent a point of the pattern takes (0..1).
float PatternAt(const std::string& pattern, glm::vec2 p, float aspect)
{
    const glm::vec2 c{aspect * 0.5f, 0.34f};
    if (pattern == "rays") {
        const float a = std::atan2(p.y - c.y, p.x - c.x);
        // Nine rays and nine gaps, each 20 degrees wide.
        return std::sin(a * 9.0f) > 0.0f ? 0.16f : 0.0f;
    }
    // A band repeats every 0.16 and takes accent for the first 0.07. At (0.3, 0.5) the sum is 0.7,
    // the remainder 0.06, so the point is accented.
    if (pattern == "stripes") return std::fmod(p.x * 1.0f + p.y * 0.8f, 0.16f) < 0.07f ? 0.14f : 0.0f;
    if (pattern == "pitch") {
        float v = std::fmod(p.y, 0.2f) < 0.1f ? 0.06f : 0.0f;
        const float r = std::sqrt((p.x - c.x) * (p.x - c.x) + (p.y - 0.5f) * (p.y - 0.5f));
        if (std::abs(r - 0.16f) < 0.008f || std::abs(p.y - 0.5f) < 0.006f) v = 0.5f;
        if (r < 0.014f) v = 0.5f;
        return v;
    }
    if (pattern == "diamonds") {
        const float u = std::fmod(std::abs(p.x + p.y) * 6.0f, 1.0f),
                    w = std::fmod(std::abs(p.x - p.y + 2.0f) * 6.0f, 1.0f);
        // Accent where exactly one of the two diagonal stripe sets is on, which gives a
        // checkerboard turned by 45 degrees.
        return (u < 0.5f) != (w < 0.5f) ? 0.14f : 0.0f;
    }
    if (pattern == "waves") return std::sin(p.y * 36.0f + std::sin(p.x * 9.0f) * 2.0f) > 0.55f ? 0.16f : 0.0f;
    if (pattern == "dots") {
        // Odd columns shift by half a cell, so the dots are staggered.
        const glm::vec2 cell{std::fmod(p.x, 0.1f) - 0.05f,
                             std::fmod(p.y + (static_cast<int>(p.x / 0.1f) % 2) * 0.05f, 0.1f) - 0.05f};
        return cell.x * cell.x + cell.y * cell.y < 0.018f * 0.018f ? 0.35f : 0.0f;
    }
    return 0.0f;
}

} // namespace

Engine::Image CardBackgroundPainter::Paint(const CardLook& look)
{
    PixelCanvas canvas(kWidth, kHeight, 1);
    const float aspect = canvas.Aspect();
    canvas.Shade([&](glm::vec2 p, glm::vec4) {
        glm::vec4 c = HexColor::Mix(look.top, look.bottom, p.y);
        c = HexColor::Mix(c, look.accent, PatternAt(look.pattern, p, aspect));
        const glm::vec2 d{(p.x - aspect * 0.5f) / aspect, p.y - 0.45f};
        // Darkens by multiplying, to 0.45 at the least.
        const float vignette = 1.0f - 0.55f * std::min(1.0f, d.x * d.x * 2.2f + d.y * d.y * 1.6f);
        const float glow =
            0.18f * std::max(0.0f, 1.0f - std::sqrt(d.x * d.x * 4.0f + (p.y - 0.3f) * (p.y - 0.3f) * 6.0f));
        return glm::vec4(glm::min(glm::vec3(c) * vignette + glow, glm::vec3(1.0f)), 1.0f);
    });
    // Rounded corners, so the picture is card-shaped wherever it is shown.
    const float radius = 0.05f, pixel = 1.0f / static_cast<float>(kHeight);
    canvas.Shade([&](glm::vec2 p, glm::vec4 c) {
        // The nearest point of a rectangle inset by the radius. For (0, 0) that is (0.05, 0.05),
        // about 0.021 beyond the rounding, so the pixel becomes transparent.
        const glm::vec2 corner = glm::clamp(p, glm::vec2(radius), glm::vec2(aspect - radius, 1.0f - radius));
        const float outside = glm::length(p - corner) - radius;
        return glm::vec4(glm::vec3(c), c.a * std::clamp(0.5f - outside / pixel, 0.0f, 1.0f));
    });
    return canvas.ToImage();
}

} // namespace Content
