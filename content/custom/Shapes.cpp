/*
 * Answers whether a point lies inside a shape. RoundedRect and Capsule find the nearest point of
 * an inner core and leave the rest to Circle, while Star only builds corner points for Polygon to
 * test. Nothing is kept between calls.
 */
#include "content/custom/Shapes.h"

#include <glm/common.hpp>
#include <glm/vec3.hpp>
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace Content {

bool Shapes::Circle(glm::vec2 p, glm::vec2 centre, float radius)
{
    const glm::vec2 d = p - centre;
    return glm::dot(d, d) <= radius * radius;
}

bool Shapes::Ellipse(glm::vec2 p, glm::vec2 centre, glm::vec2 radii)
{
    const glm::vec2 d = (p - centre) / radii;
    return glm::dot(d, d) <= 1.0f;
}

bool Shapes::Rect(glm::vec2 p, glm::vec2 min, glm::vec2 max)
{
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
}

bool Shapes::RoundedRect(glm::vec2 p, glm::vec2 min, glm::vec2 max, float radius)
{
    if (!Rect(p, min, max)) return false;
    // Gives the nearest point of the rectangle shrunk by the radius, so the radius may be at most
    // half the shorter side. In a 10 by 10 box with radius 2, the point (1, 1) clamps to (2, 2),
    // 1.41 away, and is inside; the corner (0, 0) is 2.83 away and is cut off.
    const glm::vec2 inner = glm::clamp(p, min + radius, max - radius);
    return Circle(p, inner, radius);
}

bool Shapes::Polygon(glm::vec2 p, const std::vector<glm::vec2>& points)
{
    bool inside = false;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const glm::vec2 a = points[i], b = points[j];
        // The first test is false for level edges, so the division never meets a zero height.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

bool Shapes::Capsule(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius)
{
    const glm::vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // A segment of no length takes t = 0, which leaves a circle around a.
    const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return Circle(p, a + ab * t, radius);
}

std::vector<glm::vec2> Shapes::Star(glm::vec2 centre, float outer, float inner, float rotationDegrees, int points)
{
    constexpr float kPi = 3.14159265f;
    std::vector<glm::vec2> outline;
    const int corners = std::max(3, points) * 2;
    for (int i = 0; i < corners; ++i) {
        const float angle =
            rotationDegrees * kPi / 180.0f + static_cast<float>(i) * kPi * 2.0f / static_cast<float>(corners);
        // Even corners are tips and odd ones notches; five tips make ten corners, 36 degrees
        // apart.
        const float r = i % 2 == 0 ? outer : inner;
        outline.push_back(centre + glm::vec2(std::cos(angle), std::sin(angle)) * r);
    }
    return outline;
}

bool Shapes::Shield(glm::vec2 p, glm::vec2 centre, glm::vec2 size)
{
    const glm::vec2 half = size * 0.5f;
    const glm::vec2 d = p - centre;
    if (std::abs(d.x) > half.x || d.y < -half.y || d.y > half.y) return false;
    if (d.y <= 0.0f) return true;
    // Lower half: round sides meeting at the bottom point.
    const float t = d.y / half.y; // 0 at the middle, 1 at the point
    return std::abs(d.x) <= half.x * std::sqrt(std::max(0.0f, 1.0f - t * t));
}

} // namespace Content
