/*
 * Paints up to two kicks as side-view curves into an image the caller owns. Paint first lets both
 * paths widen one shared Scale, then fills the background and the grass rows, and finally draws
 * the curves. Draw maps samples to pixels and joins neighbours with Line, which stamps a row of
 * Dot discs.
 */
#include "game/ghost/KickCurve.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Image.h"
#include "game/ghost/GhostPath.h"

namespace Code::Game::Ghost {

namespace {

// Starting at 1 keeps the divisions in Draw away from zero, even with no path at all.
struct Scale {
    float length = 1.0f;
    float height = 1.0f;
};

void Dot(Engine::Image& picture, int cx, int cy, int radius, glm::vec4 color)
{
    for (int y = cy - radius; y <= cy + radius; ++y)
        for (int x = cx - radius; x <= cx + radius; ++x) {
            // Pixels outside the picture are skipped, so callers may pass centres near or beyond
            // the edge.
            if (x < 0 || y < 0 || x >= picture.Width() || y >= picture.Height()) continue;
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) > radius * radius) continue;
            const glm::vec4 under = picture.ColorAt(x, y);
            const float a = color.a;
            // Colour is mixed by the new alpha, while the stored alpha keeps the larger value, so
            // drawing over grass never makes it more transparent.
            picture.SetColor(x, y,
                             {under.r + (color.r - under.r) * a, under.g + (color.g - under.g) * a,
                              under.b + (color.b - under.b) * a, std::max(under.a, a)});
        }
}

void Line(Engine::Image& picture, float x0, float y0, float x1, float y1, int radius, glm::vec4 color)
{
    // One step per pixel along the longer axis leaves no gaps; the minimum of 1 avoids 0/0 when
    // both ends coincide.
    const int steps = std::max(1, static_cast<int>(std::ceil(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0)))));
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        Dot(picture, static_cast<int>(std::lround(x0 + (x1 - x0) * t)),
            static_cast<int>(std::lround(y0 + (y1 - y0) * t)), radius, color);
    }
}

void Extend(Scale& scale, const GhostPath* path)
{
    if (!path) return;
    for (const glm::vec3& p : path->samples) {
        // A NaN or infinite sample must not set the scale, or it would spoil the mapping of all
        // the others.
        if (std::isfinite(p.z)) scale.length = std::max(scale.length, p.z);
        if (std::isfinite(p.y)) scale.height = std::max(scale.height, p.y);
    }
}

void Draw(Engine::Image& picture, const GhostPath* path, const Scale& scale, int ground, int radius, glm::vec4 color)
{
    if (!path || path->samples.empty()) return;
    const float width = static_cast<float>(picture.Width() - 1 - 2 * radius);
    // With a height of 240 and thickness 5, radius is 2 and ground is 234, so the highest point
    // rises 174 pixels, to row 60.
    const float tall = static_cast<float>(ground - radius) * 0.75f / scale.height;
    const auto x = [&](const glm::vec3& p) {
        return static_cast<float>(radius) + std::clamp(p.z, 0.0f, scale.length) / scale.length * width;
    };
    const auto y = [&](const glm::vec3& p) { return static_cast<float>(ground) - std::max(p.y, 0.0f) * tall; };
    // Starts at the second sample, so a path with a single one draws nothing.
    for (std::size_t i = 1; i < path->samples.size(); ++i)
        Line(picture, x(path->samples[i - 1]), y(path->samples[i - 1]), x(path->samples[i]), y(path->samples[i]),
             radius, color);
}

} // namespace

void KickCurve::Paint(Engine::Image& picture, const GhostPath* kick, const GhostPath* best, const Look& look)
{
    if (picture.Empty()) return;
    picture.Fill(look.background);
    Scale scale;
    Extend(scale, kick);
    Extend(scale, best);
    const int radius = std::max(0, look.thickness / 2);
    const int ground = picture.Height() - 1 - std::max(2, look.thickness);
    for (int yy = ground + 1; yy < picture.Height(); ++yy)
        for (int xx = 0; xx < picture.Width(); ++xx) picture.SetColor(xx, yy, look.grass);
    Draw(picture, best, scale, ground, radius, look.best);
    Draw(picture, kick, scale, ground, radius, look.kick);
}

} // namespace Code::Game::Ghost
