#include "content/field/FieldTextures.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "engine/render/TextureGenerator.h"

namespace Content {

namespace {

constexpr float kPi = 3.14159265f;

std::uint32_t Hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed)
{
    std::uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

float Unit(std::uint32_t h) { return static_cast<float>(h & 0xffffu) / 65535.0f; }

std::shared_ptr<Engine::Texture> Make(Engine::Image image, const char* name)
{
    return std::make_shared<Engine::Texture>(std::move(image), Engine::TextureSettings{}, name);
}

} // namespace

std::shared_ptr<Engine::Texture> FieldTextures::MownGrass(glm::vec4 light, glm::vec4 dark, std::uint32_t seed)
{
    constexpr int kSize = 256;
    Engine::Image noise = Engine::TextureGenerator::GrassNoiseImage(kSize, glm::vec4(1.0f), 0.3f, seed);
    Engine::Image image(kSize, kSize, 4);
    for (int y = 0; y < kSize; ++y) {
        const float v = (static_cast<float>(y) + 0.5f) / kSize;
        // Soft edges between the bands, as a mower leaves them.
        const float edge = std::clamp(std::min(std::abs(v - 0.5f), std::min(v, 1.0f - v)) * 40.0f, 0.0f, 1.0f);
        const bool lightBand = v < 0.5f;
        const glm::vec4 band = lightBand ? light : dark;
        const glm::vec4 other = lightBand ? dark : light;
        const glm::vec4 base = glm::mix(glm::mix(band, other, 0.5f), band, edge);
        for (int x = 0; x < kSize; ++x) {
            const glm::vec4 n = noise.ColorAt(x, y);
            image.SetColor(x, y, glm::vec4(glm::clamp(glm::vec3(base) * glm::vec3(n), 0.0f, 1.0f), 1.0f));
        }
    }
    return Make(std::move(image), "MownGrass");
}

std::shared_ptr<Engine::Texture> FieldTextures::Rough(glm::vec4 base, std::uint32_t seed)
{
    return Make(Engine::TextureGenerator::GrassNoiseImage(128, base, 0.6f, seed), "Rough");
}

std::shared_ptr<Engine::Texture> FieldTextures::Dune(glm::vec4 sand)
{
    constexpr int kWidth = 256, kHeight = 128;
    Engine::Image noise = Engine::TextureGenerator::GrassNoiseImage(kWidth, glm::vec4(1.0f), 0.35f, 21);
    Engine::Image image(kWidth, kHeight, 4);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / kWidth;
            const float v = (static_cast<float>(y) + 0.5f) / kHeight;
            const float along = std::sin(v * kPi);
            const float across = std::clamp(std::min(u, 1.0f - u) * 12.0f, 0.0f, 1.0f);
            const float shade = 0.62f + 0.45f * along * across;
            const glm::vec3 n = glm::vec3(noise.ColorAt(x, y * 2));
            image.SetColor(x, y, glm::vec4(glm::clamp(glm::vec3(sand) * shade * n, 0.0f, 1.0f), 1.0f));
        }
    return Make(std::move(image), "Dune");
}

std::shared_ptr<Engine::Texture> FieldTextures::Crowd(std::uint32_t seed)
{
    constexpr int kWidth = 256, kHeight = 128, kRows = 16;
    const std::array<glm::vec4, 7> shirts{glm::vec4{0.95f, 0.45f, 0.10f, 1}, {0.98f, 0.98f, 0.98f, 1}, {0.15f, 0.30f, 0.85f, 1},
                                          {0.95f, 0.80f, 0.15f, 1},          {0.85f, 0.12f, 0.18f, 1},  {0.20f, 0.65f, 0.30f, 1},
                                          {0.45f, 0.25f, 0.60f, 1}};
    const std::array<glm::vec4, 3> skins{glm::vec4{0.96f, 0.80f, 0.66f, 1}, {0.78f, 0.56f, 0.40f, 1}, {0.45f, 0.30f, 0.22f, 1}};
    Engine::Image image(kWidth, kHeight, 4);
    const int rowHeight = kHeight / kRows;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const int row = y / rowHeight;
            const int inRow = y % rowHeight;
            const int seat = x / 4;
            const int inSeat = x % 4;
            const std::uint32_t h = Hash(static_cast<std::uint32_t>(seat), static_cast<std::uint32_t>(row), seed);
            glm::vec4 c{0.16f, 0.18f, 0.24f, 1.0f}; // seats
            if (inRow >= rowHeight - 2) c = {0.10f, 0.11f, 0.15f, 1.0f}; // the step below
            const bool occupied = Unit(h) < 0.86f;
            if (occupied && inSeat != 3 && inRow < rowHeight - 2) {
                const bool head = inRow < 2;
                c = head ? skins[(h >> 8) % skins.size()] : shirts[(h >> 12) % shirts.size()];
            }
            image.SetColor(x, y, c);
        }
    return Make(std::move(image), "Crowd");
}

std::shared_ptr<Engine::Texture> FieldTextures::Board(glm::vec4 color, glm::vec4 band)
{
    constexpr int kWidth = 128, kHeight = 32;
    Engine::Image image(kWidth, kHeight, 4);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const float v = (static_cast<float>(y) + 0.5f) / kHeight;
            glm::vec4 c = color;
            if (v > 0.38f && v < 0.62f) c = band;
            if (v > 0.86f) c = glm::vec4(glm::vec3(color) * 0.6f, 1.0f);
            // Chevrons along the band so the boards read as moving ads.
            const float phase = std::fmod(static_cast<float>(x) / kWidth * 8.0f + std::abs(v - 0.5f) * 3.0f, 1.0f);
            if (v > 0.38f && v < 0.62f && phase < 0.22f) c = color;
            image.SetColor(x, y, c);
        }
    return Make(std::move(image), "Board");
}

std::shared_ptr<Engine::Texture> FieldTextures::Football(glm::vec4 base, glm::vec4 panels)
{
    // The twelve pentagons sit on the vertices of an icosahedron.
    const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
    std::array<glm::vec3, 12> centres{glm::vec3{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
                                      {0, -1, -t},         {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    for (glm::vec3& c : centres) c = glm::normalize(c);
    constexpr int kWidth = 512, kHeight = 256;
    Engine::Image image(kWidth, kHeight, 4);
    const glm::vec4 seam = glm::mix(base, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f), 0.45f);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / kWidth;
            const float v = 1.0f - (static_cast<float>(y) + 0.5f) / kHeight;
            const float theta = (1.0f - v) * kPi;
            const float phi = u * 2.0f * kPi;
            const glm::vec3 d{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
            float best = -2.0f, second = -2.0f;
            for (const glm::vec3& c : centres) {
                const float dot = glm::dot(d, c);
                if (dot > best) {
                    second = best;
                    best = dot;
                } else if (dot > second) {
                    second = dot;
                }
            }
            glm::vec4 colour = base;
            if (best > 0.935f) colour = panels; // a pentagon
            else if (best - second < 0.012f) colour = seam; // the seams between hexagons
            image.SetColor(x, y, colour);
        }
    return Make(std::move(image), "Football");
}

} // namespace Content
