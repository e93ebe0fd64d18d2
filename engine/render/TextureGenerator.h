#pragma once
// Procedural textures for the field and the props: no picture files are shipped, everything is
// painted here. Colours are RGBA 0..1; sizes in pixels (clamped to 1..4096).
#include <cstdint>
#include <memory>

#include <glm/vec4.hpp>

#include "engine/render/Texture.h"

namespace Engine {

class TextureGenerator {
public:
    static Image CheckerImage(int size, int cells, glm::vec4 a, glm::vec4 b);
    // `stripes` bands of a and b; vertical bands run along v (they change with u).
    static Image StripesImage(int size, int stripes, glm::vec4 a, glm::vec4 b, bool vertical = true);
    // Grass: a base colour varied by tiling value noise and fine speckles; `variation` 0..1.
    static Image GrassNoiseImage(int size, glm::vec4 base, float variation, std::uint32_t seed);
    // A pitch tile: mowing bands of light and dark grass along v, a white line at both side edges
    // and one across the middle; lineWidth is a fraction of the tile.
    static Image PitchLinesImage(int size, glm::vec4 light, glm::vec4 dark, glm::vec4 line, int bands, float lineWidth);
    // Top row `top`, bottom row `bottom`.
    static Image GradientImage(int width, int height, glm::vec4 top, glm::vec4 bottom);
    // White with alpha falling from 1 in the centre to 0 at the edge (particle sprites).
    static Image SoftDiscImage(int size);

    static std::shared_ptr<Texture> Checker(int size, int cells, glm::vec4 a, glm::vec4 b);
    static std::shared_ptr<Texture> Stripes(int size, int stripes, glm::vec4 a, glm::vec4 b, bool vertical = true);
    static std::shared_ptr<Texture> GrassNoise(int size, glm::vec4 base, float variation, std::uint32_t seed = 7);
    static std::shared_ptr<Texture> PitchLines(int size, glm::vec4 light, glm::vec4 dark, glm::vec4 line, int bands = 8,
                                               float lineWidth = 0.02f);
    static std::shared_ptr<Texture> Gradient(int width, int height, glm::vec4 top, glm::vec4 bottom);
    static std::shared_ptr<Texture> SoftDisc(int size = 64);
    static std::shared_ptr<Texture> Solid(glm::vec4 color);
};

} // namespace Engine
