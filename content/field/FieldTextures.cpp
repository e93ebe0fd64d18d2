/*
 * Paints pictures in memory and wraps each finished image in a texture with default settings.
 * Where a colour depends on u and v, these are taken at pixel centres, and Make takes over the
 * image at the end. The engine's grass noise is either the picture itself or a factor multiplied
 * into painted colours, while the crowd draws its chances from Hash. Nothing is kept between
 * calls.
 */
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
    // A multiply carries information only towards higher bits, so the shifts fold the high bits
    // back down. Unit reads just the low 16 bits and would otherwise miss much of the mixing.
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
        // `edge` grows from 0 on a boundary (v = 0, 0.5 or 1) to 1 at a distance of 0.025, about 6
        // of the 256 rows. On a boundary both sides reach the same half-and-half colour, and since
        // v = 0 and v = 1 count too, repeated tiles join without a step.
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
            // The factor is 0.62 along the rim and 0.62 + 0.45 = 1.07 on the crest, so the result
            // can pass 1 and needs the clamp below. `across` is full from u = 1/12 inwards, about
            // 21 columns.
            const float shade = 0.62f + 0.45f * along * across;
            // The noise is a square of kWidth and the picture half as high, so row y * 2 (0 to
            // 254) spans the noise without leaving it.
            const glm::vec3 n = glm::vec3(noise.ColorAt(x, y * 2));
            image.SetColor(x, y, glm::vec4(glm::clamp(glm::vec3(sand) * shade * n, 0.0f, 1.0f), 1.0f));
        }
    return Make(std::move(image), "Dune");
}

std::shared_ptr<Engine::Texture> FieldTextures::Crowd(std::uint32_t seed)
{
    // Two rows of seated fans, sixteen to a row: a head over a shirt, in blocks of the home
    // colours and of the away colours, a few in white and a few seats empty, so the stands read
    // as people from near and as calm blocks of colour from far (the texture is mip-mapped).
    constexpr int kWidth = 256, kHeight = 64, kRows = 2, kSeats = 16;
    // A seat's cell is 16 by 32 pixels. The figure below is placed in pixels of that cell (middle
    // column 8), so other counts would need it redrawn.
    constexpr int kSeatWidth = kWidth / kSeats, kRowHeight = kHeight / kRows;
    const std::array<glm::vec4, 2> teams{glm::vec4{0.96f, 0.46f, 0.08f, 1}, {0.14f, 0.32f, 0.86f, 1}};
    const glm::vec4 white{0.96f, 0.96f, 0.96f, 1};
    const std::array<glm::vec4, 3> skins{
        glm::vec4{0.96f, 0.80f, 0.66f, 1}, {0.78f, 0.56f, 0.40f, 1}, {0.45f, 0.30f, 0.22f, 1}};
    const glm::vec4 seatColor{0.20f, 0.22f, 0.28f, 1.0f};
    const glm::vec4 stepColor{0.12f, 0.13f, 0.17f, 1.0f};
    Engine::Image image(kWidth, kHeight, 4);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const int row = y / kRowHeight, seat = x / kSeatWidth;
            const float fx = static_cast<float>(x % kSeatWidth) + 0.5f, fy = static_cast<float>(y % kRowHeight) + 0.5f;
            // One hash serves the whole cell, so its pixels agree on whether the seat is taken, on
            // the shirt and on the skin.
            const std::uint32_t h = Hash(static_cast<std::uint32_t>(seat), static_cast<std::uint32_t>(row), seed);
            glm::vec4 c = fy > kRowHeight - 4 ? stepColor : seatColor;
            const float roll = Unit(h);
            // From 0.92 up the seat stays empty; 0.82 to 0.92 gives a white shirt and anything
            // lower the team colour of that block of eight seats.
            if (roll < 0.92f) {
                const glm::vec4 shirt = roll < 0.82f ? teams[static_cast<std::size_t>((seat / 8) % 2)] : white;
                const float headX = fx - 8.0f, headY = fy - 9.0f;
                const bool head = headX * headX + headY * headY < 16.0f;
                const bool body =
                    fy > 13.0f && fy < kRowHeight - 4 && std::abs(fx - 8.0f) < 6.0f - (fy < 15.0f ? 1.5f : 0.0f);
                if (head) c = skins[(h >> 8) % skins.size()];
                if (body) c = fy > kRowHeight - 9 ? glm::vec4(glm::vec3(shirt) * 0.72f, 1.0f) : shirt;
            }
            image.SetColor(x, y, c);
        }
    return Make(std::move(image), "Crowd");
}

std::shared_ptr<Engine::Texture> FieldTextures::NetMesh()
{
    constexpr int kSize = 32, kCord = 2;
    Engine::Image image(kSize, kSize, 4);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const bool cord = x < kCord || y < kCord;
            // The clear pixels stay white, so filtering mixes in no dark fringe. The cord covers
            // 124 of 1024 pixels, so the smallest mip level averages to an alpha of about 0.12.
            image.SetColor(x, y, cord ? glm::vec4(1.0f) : glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
        }
    return Make(std::move(image), "NetMesh");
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
            // Eight repeats fit the width, 16 pixels each, so the pattern also joins where the
            // board repeats. The distance from the middle row shifts the phase by up to a third of
            // a repeat, which bends each stripe into an arrow.
            if (v > 0.38f && v < 0.62f && phase < 0.22f) c = color;
            image.SetColor(x, y, c);
        }
    return Make(std::move(image), "Board");
}

std::shared_ptr<Engine::Texture> FieldTextures::Football(glm::vec4 base, glm::vec4 panels)
{
    // The twelve pentagons sit on the vertices of an icosahedron.
    const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
    std::array<glm::vec3, 12> centres{glm::vec3{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0},
                                      {0, -1, t},          {0, 1, t}, {0, -1, -t}, {0, 1, -t},
                                      {t, 0, -1},          {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    for (glm::vec3& c : centres) c = glm::normalize(c);
    constexpr int kWidth = 512, kHeight = 256;
    Engine::Image image(kWidth, kHeight, 4);
    const glm::vec4 seam = glm::mix(base, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f), 0.45f);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / kWidth;
            const float v = 1.0f - (static_cast<float>(y) + 0.5f) / kHeight;
            // Row 0 has v near 1 and so theta near 0: the top of the picture is the +y pole. The
            // ball's mesh has to map u and v the same way.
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
            // A dot product above 0.935 means within about 20.8 degrees of a centre. Neighbouring
            // centres are 63.4 degrees apart, so patches never touch. A seam lies where the two
            // nearest centres are almost equally far.
            if (best > 0.935f)
                colour = panels; // a pentagon
            else if (best - second < 0.012f)
                colour = seam; // the seams between hexagons
            image.SetColor(x, y, colour);
        }
    return Make(std::move(image), "Football");
}

} // namespace Content
