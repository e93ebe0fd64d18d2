#pragma once
// A rectangle of screen pixels with the origin at the bottom left of the window.
#include <algorithm>

namespace Engine {

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool Empty() const { return width <= 0 || height <= 0; }
    // The part of this rectangle inside a screen of the given size.
    PixelRect ClippedTo(int screenWidth, int screenHeight) const
    {
        const int x0 = std::clamp(x, 0, screenWidth), y0 = std::clamp(y, 0, screenHeight);
        const int x1 = std::clamp(x + width, 0, screenWidth), y1 = std::clamp(y + height, 0, screenHeight);
        return {x0, y0, x1 - x0, y1 - y0};
    }
    bool operator==(const PixelRect&) const = default;
};

} // namespace Engine
