#include "content/custom/BallPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "content/custom/PixelCanvas.h"
#include "content/custom/Shapes.h"

namespace Content {

namespace {

constexpr float kPi = 3.14159265f;

// The pattern's colour at a position on the texture, in texels (the ball's longitude along x,
// its latitude along y).
glm::vec4 ColorAtTexel(const BallPattern& pattern, float x, float y)
{
    const float lat = (0.5f - y / static_cast<float>(BallPainter::kTextureHeight)) * kPi;
    const float lon = x / static_cast<float>(BallPainter::kTextureWidth) * 2.0f * kPi;
    return pattern.ColorAt({std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)});
}

bool SameTexel(const std::uint8_t* a, const std::uint8_t* b) { return std::equal(a, a + 4, b); }

std::size_t Index(int x, int y)
{
    return static_cast<std::size_t>(y) * BallPainter::kTextureWidth + static_cast<std::size_t>(x);
}

// The surface point seen at a picture position, the ball turned a little so that several panels
// show.
glm::vec3 Turned(glm::vec3 n)
{
    // Yaw about y comes first, then pitch about x. Both are pure rotations, so a unit vector keeps
    // the length that ColorAt needs.
    const float yaw = 0.5f, pitch = 0.45f;
    const glm::vec3 a{n.x * std::cos(yaw) + n.z * std::sin(yaw), n.y, -n.x * std::sin(yaw) + n.z * std::cos(yaw)};
    return {a.x, a.y * std::cos(pitch) - a.z * std::sin(pitch), a.y * std::sin(pitch) + a.z * std::cos(pitch)};
}

} // namespace

Engine::Image BallPainter::Texture(const BallPattern& pattern)
{
    // One sample a texel, then four where a texel differs from a neighbour: a ball that fills the
    // screen shows its seams and patch edges smooth instead of stepped, for a few more samples.
    Engine::Image image(kTextureWidth, kTextureHeight, 4);
    for (int y = 0; y < kTextureHeight; ++y)
        for (int x = 0; x < kTextureWidth; ++x)
            image.SetColor(x, y, ColorAtTexel(pattern, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
    std::vector<bool> edge(static_cast<std::size_t>(kTextureWidth) * kTextureHeight, false);
    for (int y = 0; y < kTextureHeight; ++y)
        for (int x = 0; x < kTextureWidth; ++x) {
            const int right = (x + 1) % kTextureWidth; // longitude wraps round
            const bool acrossRight = !SameTexel(image.Pixel(x, y), image.Pixel(right, y));
            const bool acrossDown = y + 1 < kTextureHeight && !SameTexel(image.Pixel(x, y), image.Pixel(x, y + 1));
            if (acrossRight) edge[Index(x, y)] = edge[Index(right, y)] = true;
            if (acrossDown) edge[Index(x, y)] = edge[Index(x, y + 1)] = true;
        }
    for (int y = 0; y < kTextureHeight; ++y)
        for (int x = 0; x < kTextureWidth; ++x) {
            if (!edge[Index(x, y)]) continue;
            glm::vec4 sum(0.0f);
            for (int i = 0; i < 4; ++i)
                sum += ColorAtTexel(pattern, static_cast<float>(x) + (i % 2 == 0 ? 0.25f : 0.75f),
                                    static_cast<float>(y) + (i / 2 == 0 ? 0.25f : 0.75f));
            image.SetColor(x, y, sum * 0.25f);
        }
    return image;
}

Engine::Image BallPainter::Picture(const BallPattern& pattern)
{
    PixelCanvas canvas(kPictureSize, kPictureSize, 1);
    const glm::vec2 centre{0.5f, 0.47f};
    const float radius = 0.37f;
    canvas.Paint({0.0f, 0.0f, 0.0f, 0.25f}, [&](glm::vec2 p) {
        return Shapes::Ellipse(p, {0.5f, 0.89f}, {0.28f, 0.05f});
    });
    const glm::vec3 light = glm::normalize(glm::vec3(-0.5f, 0.6f, 0.62f));
    // Each pixel once, with four samples of the pattern for smooth seams and a smooth rim.
    PixelCanvas sphere(kPictureSize, kPictureSize, 1);
    sphere.Shade([&](glm::vec2 p, glm::vec4) {
        glm::vec4 sum(0.0f);
        int hits = 0;
        const glm::vec2 fromCentre = (p - centre) / radius;
        const float reach = fromCentre.x * fromCentre.x + fromCentre.y * fromCentre.y;
        if (reach > 1.1f) return glm::vec4(0.0f);
        const int samples = reach < 0.95f ? 1 : 4; // four only along the rim
        for (int i = 0; i < samples; ++i) {
            const glm::vec2 q =
                samples == 1 ? p : p + glm::vec2((i % 2 - 0.5f), (i / 2 - 0.5f)) * (0.5f / kPictureSize);
            const glm::vec2 d = (q - centre) / radius;
            const float r2 = d.x * d.x + d.y * d.y;
            if (r2 > 1.0f) continue;
            const glm::vec3 n{d.x, -d.y, std::sqrt(1.0f - r2)};
            const glm::vec4 c = pattern.ColorAt(Turned(n));
            const float diffuse = 0.45f + 0.6f * std::max(0.0f, glm::dot(n, light));
            const float highlight =
                std::pow(std::max(0.0f, glm::dot(glm::reflect(-light, n), glm::vec3(0, 0, 1))), 24.0f) * 0.35f;
            sum += glm::vec4(glm::min(glm::vec3(c) * diffuse + highlight, glm::vec3(1.0f)), 1.0f);
            ++hits;
        }
        if (!hits) return glm::vec4(0.0f);
        const glm::vec4 c = sum / static_cast<float>(hits);
        return glm::vec4(glm::vec3(c), static_cast<float>(hits) / static_cast<float>(samples));
    });
    // Lay the ball over the shadow.
    canvas.Shade([&](glm::vec2 p, glm::vec4 under) {
        const int x = std::min(kPictureSize - 1, static_cast<int>(p.x * kPictureSize));
        const int y = std::min(kPictureSize - 1, static_cast<int>(p.y * kPictureSize));
        const glm::vec4 over = sphere.At(x, y);
        const float a = over.a + under.a * (1.0f - over.a);
        if (a <= 0.0f) return glm::vec4(0.0f);
        return glm::vec4((glm::vec3(over) * over.a + glm::vec3(under) * under.a * (1.0f - over.a)) / a, a);
    });
    return canvas.ToImage();
}

} // namespace Content
