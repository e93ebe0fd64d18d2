#pragma once
// A small painter for the catalogue's pictures (flags, kits, bodies, balls, card backgrounds):
// shapes are filled by an inside test at several samples per pixel (smooth edges) and blended
// over what is already there. Coordinates are in height units: y runs from 0 at the top to 1 at
// the bottom, x from 0 to Aspect() (width / height).
#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/common.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Image.h"

namespace Content {

struct UnitBox {
    glm::vec2 min{0.0f};
    glm::vec2 max{1e9f};
};

class PixelCanvas {
public:
    // `samples` per axis per pixel (2 gives 4 samples a pixel).
    PixelCanvas(int width, int height, int samples = 2);

    int Width() const { return width_; }
    int Height() const { return height_; }
    float Aspect() const { return static_cast<float>(width_) / static_cast<float>(height_); }
    UnitBox Whole() const { return {{0.0f, 0.0f}, {Aspect(), 1.0f}}; }

    // Blends `color` over every sample of `box` where inside(p) holds. The test runs at the pixel
    // corners first; only pixels whose corners disagree (edges) are sampled finely, so shapes
    // thinner than a pixel may be missed.
    template <class Inside>
    void Paint(glm::vec4 color, UnitBox box, Inside&& inside)
    {
        const float px = static_cast<float>(height_);
        const int x0 = std::max(0, static_cast<int>(std::floor(box.min.x * px)));
        const int y0 = std::max(0, static_cast<int>(std::floor(box.min.y * px)));
        const int x1 = std::min(width_, static_cast<int>(std::ceil(box.max.x * px)));
        const int y1 = std::min(height_, static_cast<int>(std::ceil(box.max.y * px)));
        if (x1 <= x0 || y1 <= y0) return;
        const float step = 1.0f / static_cast<float>(samples_);
        const float total = static_cast<float>(samples_ * samples_);
        const std::size_t columns = static_cast<std::size_t>(x1 - x0 + 1);
        std::vector<char> above(columns), below(columns);
        auto cornerRow = [&](int y, std::vector<char>& row) {
            for (int x = x0; x <= x1; ++x)
                row[static_cast<std::size_t>(x - x0)] =
                    inside(glm::vec2{static_cast<float>(x) / px, static_cast<float>(y) / px}) ? 1 : 0;
        };
        cornerRow(y0, above);
        for (int y = y0; y < y1; ++y) {
            cornerRow(y + 1, below);
            for (int x = x0; x < x1; ++x) {
                const std::size_t i = static_cast<std::size_t>(x - x0);
                const int corners = above[i] + above[i + 1] + below[i] + below[i + 1];
                if (corners == 4) {
                    Blend(x, y, color, 1.0f);
                    continue;
                }
                if (corners == 0) continue; // shapes are never thinner than a pixel
                int hits = 0;
                for (int sy = 0; sy < samples_; ++sy)
                    for (int sx = 0; sx < samples_; ++sx) {
                        const glm::vec2 p{(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) * step) / px,
                                          (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) * step) / px};
                        if (inside(p)) ++hits;
                    }
                if (hits) Blend(x, y, color, static_cast<float>(hits) / total);
            }
            std::swap(above, below);
        }
    }
    template <class Inside>
    void Paint(glm::vec4 color, Inside&& inside)
    {
        Paint(color, Whole(), std::forward<Inside>(inside));
    }

    // The box around a set of points, grown by `margin`.
    static UnitBox BoxOf(const std::vector<glm::vec2>& points, float margin = 0.0f)
    {
        UnitBox box{{1e9f, 1e9f}, {-1e9f, -1e9f}};
        for (glm::vec2 q : points) {
            box.min = glm::min(box.min, q);
            box.max = glm::max(box.max, q);
        }
        box.min -= margin;
        box.max += margin;
        return box;
    }

    // Sets every pixel from shade(p, current colour) at the pixel centre (gradients, lighting).
    template <class ShadeFn>
    void Shade(ShadeFn&& shade)
    {
        const float px = static_cast<float>(height_);
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                glm::vec4& c = pixels_[static_cast<std::size_t>(y * width_ + x)];
                c = shade(glm::vec2{(static_cast<float>(x) + 0.5f) / px, (static_cast<float>(y) + 0.5f) / px}, c);
            }
    }

    void Fill(glm::vec4 color);
    glm::vec4 At(int x, int y) const { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }
    // The picture, RGBA, top row first.
    Engine::Image ToImage() const;

private:
    void Blend(int x, int y, glm::vec4 color, float coverage);

    int width_;
    int height_;
    int samples_;
    std::vector<glm::vec4> pixels_;
};

} // namespace Content
