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
    int Area() const { return Empty() ? 0 : width * height; }
    bool Overlaps(const PixelRect& o) const
    {
        return !Empty() && !o.Empty() && x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
    }
    // The smallest rectangle around both; an empty one adds nothing.
    PixelRect Union(const PixelRect& o) const
    {
        if (Empty()) return o;
        if (o.Empty()) return *this;
        const int x0 = std::min(x, o.x), y0 = std::min(y, o.y);
        const int x1 = std::max(x + width, o.x + o.width), y1 = std::max(y + height, o.y + o.height);
        return {x0, y0, x1 - x0, y1 - y0};
    }
    // The part of both; empty when they do not overlap.
    PixelRect Intersection(const PixelRect& o) const
    {
        const int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        const int x1 = std::min(x + width, o.x + o.width), y1 = std::min(y + height, o.y + o.height);
        return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
    }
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
