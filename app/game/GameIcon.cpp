#include "app/game/GameIcon.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace App {
namespace {

constexpr float kPi = 3.14159265f;
constexpr int kSamples = 4; // per axis, per pixel: the edges are smoothed by averaging

// The picture in units: x right, y down, the square spans -1..1.
constexpr float kCorner = 0.38f; // rounded-corner radius of the square
constexpr float kBallRadius = 0.56f;
constexpr glm::vec2 kBallCentre{0.0f, 0.06f};
constexpr float kPatchRadius = 0.19f; // corner radius of a pentagon patch, relative to the ball
constexpr float kSeam = 0.018f;

const glm::vec4 kGrassLight{0.33f, 0.72f, 0.30f, 1.0f};
const glm::vec4 kGrassDark{0.20f, 0.54f, 0.22f, 1.0f};
const glm::vec4 kLine{0.93f, 0.97f, 0.90f, 1.0f};
const glm::vec4 kShadow{0.06f, 0.22f, 0.08f, 1.0f};
const glm::vec4 kLeather{0.98f, 0.98f, 0.96f, 1.0f};
const glm::vec4 kLeatherShade{0.80f, 0.83f, 0.86f, 1.0f};
const glm::vec4 kPatch{0.10f, 0.11f, 0.14f, 1.0f};

bool InsideRoundedSquare(glm::vec2 p)
{
    const glm::vec2 q = glm::abs(p) - glm::vec2(1.0f - kCorner);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) <= kCorner;
}

// A regular pentagon around `centre` whose first corner points along `angle`.
std::array<glm::vec2, 5> Pentagon(glm::vec2 centre, float radius, float angle)
{
    std::array<glm::vec2, 5> corners{};
    for (int i = 0; i < 5; ++i) {
        const float a = angle + 2.0f * kPi * static_cast<float>(i) / 5.0f;
        corners[static_cast<std::size_t>(i)] = centre + radius * glm::vec2(std::cos(a), std::sin(a));
    }
    return corners;
}

bool InsideConvex(const std::array<glm::vec2, 5>& corners, glm::vec2 p)
{
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const glm::vec2 a = corners[i];
        const glm::vec2 b = corners[(i + 1) % corners.size()];
        const glm::vec2 edge = b - a;
        const glm::vec2 toP = p - a;
        if (edge.x * toP.y - edge.y * toP.x < 0.0f) return false;
    }
    return true;
}

float DistanceToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b)
{
    const glm::vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + t * ab));
}

// The ball's surface at `p` (in ball units, the ball spans -1..1): the central patch pointing up,
// five patches around it cut by the ball's edge, and the seams joining them.
glm::vec4 Leather(glm::vec2 p)
{
    const float up = -kPi / 2.0f;
    const auto centre = Pentagon({0.0f, 0.0f}, kPatchRadius * 1.55f, up);
    if (InsideConvex(centre, p)) return kPatch;
    for (int i = 0; i < 5; ++i) {
        const float a = up + kPi / 5.0f + 2.0f * kPi * static_cast<float>(i) / 5.0f;
        const glm::vec2 direction{std::cos(a), std::sin(a)};
        if (InsideConvex(Pentagon(direction * 0.98f, kPatchRadius * 1.45f, a), p)) return kPatch;
        const glm::vec2 corner = centre[static_cast<std::size_t>(i)];
        if (DistanceToSegment(p, corner, corner * 2.1f) < kSeam * 3.0f) return kPatch;
    }
    // Lit from the top left.
    const float light = std::clamp(0.5f + 0.5f * glm::dot(glm::normalize(glm::vec2(-0.6f, -0.8f)), p), 0.0f, 1.0f);
    return glm::mix(kLeatherShade, kLeather, std::sqrt(light));
}

glm::vec4 Pitch(glm::vec2 p)
{
    // Mown stripes across the pitch, and the arc of the centre circle behind the ball.
    const bool lightStripe = static_cast<int>(std::floor((p.y + 1.0f) * 3.0f)) % 2 == 0;
    glm::vec4 colour = lightStripe ? kGrassLight : kGrassDark;
    if (std::abs(glm::length(p - kBallCentre) - 0.80f) < 0.035f) colour = kLine;
    const glm::vec2 shadow = (p - kBallCentre - glm::vec2(0.05f, kBallRadius * 0.92f)) / glm::vec2(0.50f, 0.12f);
    if (glm::dot(shadow, shadow) < 1.0f) colour = glm::mix(colour, kShadow, 0.55f);
    return colour;
}

glm::vec4 Sample(glm::vec2 p)
{
    if (!InsideRoundedSquare(p)) return glm::vec4(0.0f);
    const glm::vec2 onBall = (p - kBallCentre) / kBallRadius;
    if (glm::dot(onBall, onBall) <= 1.0f) return Leather(onBall);
    return Pitch(p);
}

} // namespace

Engine::Image GameIcon::Paint(int size)
{
    Engine::Image image(size, size, 4);
    const float pixel = 2.0f / static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            glm::vec4 sum(0.0f);
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const glm::vec2 p{
                        -1.0f + (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples) * pixel,
                        -1.0f + (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples) * pixel};
                    const glm::vec4 c = Sample(p);
                    sum += glm::vec4(glm::vec3(c) * c.a, c.a); // premultiplied, so edges do not darken
                }
            }
            sum /= static_cast<float>(kSamples * kSamples);
            const glm::vec4 colour = sum.a > 0.0f ? glm::vec4(glm::vec3(sum) / sum.a, sum.a) : glm::vec4(0.0f);
            image.SetColor(x, y, colour);
        }
    }
    return image;
}

} // namespace App
