#pragma once
// Inside tests of the shapes the catalogue's pictures are painted with (see PixelCanvas).
#include <vector>

#include <glm/vec2.hpp>

namespace Content {

class Shapes {
public:
    static bool Circle(glm::vec2 p, glm::vec2 centre, float radius);
    static bool Ellipse(glm::vec2 p, glm::vec2 centre, glm::vec2 radii);
    static bool Rect(glm::vec2 p, glm::vec2 min, glm::vec2 max);
    static bool RoundedRect(glm::vec2 p, glm::vec2 min, glm::vec2 max, float radius);
    // Even-odd rule.
    static bool Polygon(glm::vec2 p, const std::vector<glm::vec2>& points);
    // A band of half-width `radius` around the segment a-b, with round ends.
    static bool Capsule(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius);
    // The outline of a star of `points` tips (for Polygon); the first tip points at
    // `rotationDegrees` (0: to the right, -90: up, y running down).
    static std::vector<glm::vec2> Star(glm::vec2 centre, float outer, float inner, float rotationDegrees,
                                       int points = 5);
    // A shield: a rectangle whose lower half narrows to a point.
    static bool Shield(glm::vec2 p, glm::vec2 centre, glm::vec2 size);
};

} // namespace Content
