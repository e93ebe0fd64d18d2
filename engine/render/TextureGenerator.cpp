/*
 * Paints pictures texel by texel in memory and wraps them as shared textures. Each pattern has a
 * function that returns a plain Image and a thin one that hands it to Make with a name and
 * sampling settings; the one-colour texture fills its single texel directly. Noise comes from an
 * integer hash without stored state, so equal arguments give equal pictures. Sizes are clamped
 * first, so a zero or negative size paints one texel.
 */
#include "engine/render/TextureGenerator.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/vec3.hpp>
#include <glm/geometric.hpp>

namespace Engine {
namespace {

int ClampSize(int size) { return std::clamp(size, 1, 4096); }

// Mixes two coordinates and a seed into 32 scrambled bits. The mixing counts on unsigned overflow
// wrapping; with signed integers it would be undefined.
std::uint32_t Hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed)
{
    std::uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

float Lattice(int x, int y, int period, std::uint32_t seed)
{
    // The second modulo brings negative coordinates into range: with period 4, -1 becomes 3, and 4
    // becomes 0. This wrap is what makes the noise tile. period must be above zero.
    const auto px = static_cast<std::uint32_t>(((x % period) + period) % period);
    const auto py = static_cast<std::uint32_t>(((y % period) + period) % period);
    return static_cast<float>(Hash(px, py, seed) & 0xffffu) / 65535.0f;
}

// Smooth value noise on a `period` × `period` lattice over the unit square: it tiles.
float TilingNoise(float u, float v, int period, std::uint32_t seed)
{
    const float x = u * static_cast<float>(period), y = v * static_cast<float>(period);
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    // These weights have zero slope at the lattice points, so no creases show along the cell
    // borders; a fraction of 0.25 becomes 0.15625.
    const float sx = fx * fx * (3.0f - 2.0f * fx), sy = fy * fy * (3.0f - 2.0f * fy);
    const float a = Lattice(x0, y0, period, seed), b = Lattice(x0 + 1, y0, period, seed);
    const float c = Lattice(x0, y0 + 1, period, seed), d = Lattice(x0 + 1, y0 + 1, period, seed);
    return glm::mix(glm::mix(a, b, sx), glm::mix(c, d, sx), sy);
}

std::shared_ptr<Texture> Make(Image image, const char* name, TextureSettings settings = {})
{
    return std::make_shared<Texture>(std::move(image), settings, name);
}

} // namespace

Image TextureGenerator::CheckerImage(int size, int cells, glm::vec4 a, glm::vec4 b)
{
    size = ClampSize(size);
    cells = std::max(cells, 1);
    Image image(size, size, 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Integer division keeps the result below cells and spreads a remainder: with size 8
            // and 3 cells, x 0 to 2 give 0, 3 to 5 give 1, and 6 and 7 give 2.
            const int cx = x * cells / size, cy = y * cells / size;
            image.SetColor(x, y, (cx + cy) % 2 == 0 ? a : b);
        }
    return image;
}

Image TextureGenerator::StripesImage(int size, int stripes, glm::vec4 a, glm::vec4 b, bool vertical)
{
    size = ClampSize(size);
    stripes = std::max(stripes, 1);
    Image image(size, size, 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int band = (vertical ? x : y) * stripes / size;
            image.SetColor(x, y, band % 2 == 0 ? a : b);
        }
    return image;
}

Image TextureGenerator::GrassNoiseImage(int size, glm::vec4 base, float variation, std::uint32_t seed)
{
    size = ClampSize(size);
    variation = std::clamp(variation, 0.0f, 1.0f);
    Image image(size, size, 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
            // The weights sum to 1, so broad stays in 0..1; each layer has its own seed so that
            // their patterns do not line up.
            const float broad = TilingNoise(u, v, 4, seed) * 0.6f + TilingNoise(u, v, 8, seed + 1) * 0.4f;
            const float fine = TilingNoise(u, v, 32, seed + 2);
            const float speck =
                static_cast<float>(Hash(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), seed + 3) &
                                   0xffu) /
                255.0f;
            // Each layer is centred on zero, so the base stays the middle tone. At variation 1 the
            // extremes add up to 0.3 + 0.15 + 0.1, a shade from 0.45 to 1.55; the clamp below
            // catches bright bases.
            const float shade =
                1.0f + variation * ((broad - 0.5f) * 0.6f + (fine - 0.5f) * 0.3f + (speck - 0.5f) * 0.2f);
            glm::vec3 c = glm::vec3(base) * shade;
            c.g += variation * (broad - 0.5f) * 0.05f; // patches lean yellow-green or blue-green
            image.SetColor(x, y, glm::vec4(glm::clamp(c, 0.0f, 1.0f), base.a));
        }
    return image;
}

Image TextureGenerator::PitchLinesImage(int size, glm::vec4 light, glm::vec4 dark, glm::vec4 line, int bands,
                                        float lineWidth)
{
    size = ClampSize(size);
    bands = std::max(bands, 1);
    lineWidth = std::clamp(lineWidth, 0.0f, 0.5f);
    Image image(size, size, 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
            // v is taken at texel centres and stays below 1, so band never reaches bands. With 8
            // bands, v = 0.3 gives 2, a light one. An even count keeps light and dark alternating
            // where the tile repeats.
            const int band = static_cast<int>(v * static_cast<float>(bands));
            glm::vec4 c = band % 2 == 0 ? light : dark;
            const float grain = TilingNoise(u, v, 16, 11u) - 0.5f;
            c = glm::vec4(glm::clamp(glm::vec3(c) * (1.0f + grain * 0.12f), 0.0f, 1.0f), c.a);
            // At lineWidth 0.02 and size 256 each side line covers 5 texels, and neighbouring
            // tiles join theirs into a stripe of 10. The middle line takes half the width on
            // either side, here 6 rows in all.
            const bool sideLine = u < lineWidth || u > 1.0f - lineWidth;
            const bool middleLine = std::abs(v - 0.5f) < lineWidth * 0.5f;
            if (sideLine || middleLine) c = line;
            image.SetColor(x, y, c);
        }
    return image;
}

Image TextureGenerator::GradientImage(int width, int height, glm::vec4 top, glm::vec4 bottom)
{
    width = ClampSize(width);
    height = ClampSize(height);
    Image image(width, height, 4);
    for (int y = 0; y < height; ++y) {
        // The last row reaches t = 1 exactly; a single row has no span to divide by and takes top.
        const float t = height > 1 ? static_cast<float>(y) / static_cast<float>(height - 1) : 0.0f;
        const glm::vec4 c = glm::mix(top, bottom, t);
        for (int x = 0; x < width; ++x) image.SetColor(x, y, c);
    }
    return image;
}

Image TextureGenerator::SoftDiscImage(int size)
{
    size = ClampSize(size);
    Image image(size, size, 4);
    const float half = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - half) / half;
            const float dy = (static_cast<float>(y) + 0.5f - half) / half;
            const float r = std::sqrt(dx * dx + dy * dy);
            // Texels outside the inscribed circle, such as the corners, have r above 1 and clamp
            // to no alpha. The curve below then softens both ends: r = 0.75 leaves 0.25, which
            // becomes about 0.16.
            const float alpha = glm::clamp(1.0f - r, 0.0f, 1.0f);
            image.SetColor(x, y, {1.0f, 1.0f, 1.0f, alpha * alpha * (3.0f - 2.0f * alpha)});
        }
    return image;
}

std::shared_ptr<Texture> TextureGenerator::Checker(int size, int cells, glm::vec4 a, glm::vec4 b)
{
    return Make(CheckerImage(size, cells, a, b), "Checker", {TextureFilter::Mipmapped, TextureWrap::Repeat});
}

std::shared_ptr<Texture> TextureGenerator::Stripes(int size, int stripes, glm::vec4 a, glm::vec4 b, bool vertical)
{
    return Make(StripesImage(size, stripes, a, b, vertical), "Stripes");
}

std::shared_ptr<Texture> TextureGenerator::GrassNoise(int size, glm::vec4 base, float variation, std::uint32_t seed)
{
    return Make(GrassNoiseImage(size, base, variation, seed), "GrassNoise");
}

std::shared_ptr<Texture> TextureGenerator::PitchLines(int size, glm::vec4 light, glm::vec4 dark, glm::vec4 line,
                                                      int bands, float lineWidth)
{
    return Make(PitchLinesImage(size, light, dark, line, bands, lineWidth), "PitchLines");
}

std::shared_ptr<Texture> TextureGenerator::Gradient(int width, int height, glm::vec4 top, glm::vec4 bottom)
{
    // Clamp keeps linear filtering from mixing the top row with the bottom row at the edges.
    return Make(GradientImage(width, height, top, bottom), "Gradient", {TextureFilter::Linear, TextureWrap::Clamp});
}

std::shared_ptr<Texture> TextureGenerator::SoftDisc(int size)
{
    return Make(SoftDiscImage(size), "SoftDisc", {TextureFilter::Linear, TextureWrap::Clamp});
}

std::shared_ptr<Texture> TextureGenerator::Solid(glm::vec4 color)
{
    Image image(1, 1, 4);
    image.Fill(color);
    return Make(std::move(image), "Solid", {TextureFilter::Nearest, TextureWrap::Repeat});
}

} // namespace Engine
