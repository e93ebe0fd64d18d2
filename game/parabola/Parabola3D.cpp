#include "game/parabola/Parabola3D.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace Code::Game::Parabola {

namespace {

constexpr float kTooCloseDistance = 0.1f;
constexpr float kNearVerticalWidth = 2.0f;

float HorizontalDistance(glm::vec3 p, glm::vec3 q) { return glm::length(glm::vec2(q.x - p.x, q.z - p.z)); }

// The unit vector along v, or zero for a zero vector.
glm::vec3 NormalisedOrZero(glm::vec3 v)
{
    const float length = glm::length(v);
    return length > 0.0f ? v / length : glm::vec3(0.0f);
}

} // namespace

void ParabolaController::Parabola3D::Set(glm::vec3 a, glm::vec3 b, glm::vec3 c)
{
    A = a;
    B = b;
    C = c;
    tooClose = HorizontalDistance(A, B) < kTooCloseDistance && HorizontalDistance(B, C) < kTooCloseDistance;
    length_ = glm::length(B - A) + glm::length(C - B);
    if (tooClose)
        BuildNearVerticalProfile();
    else
        BuildNormalProfile();
}

void ParabolaController::Parabola3D::BuildNormalProfile()
{
    const glm::vec3 foot = ClosestPointInLine(Ray(A, C - A), B);
    const float d1 = glm::length(foot - A);
    const float d2 = glm::length(B - foot);
    const float d3 = glm::length(C - A);
    parabola2D = Parabola2D({0.0f, 0.0f}, {d1, d2}, {d3, 0.0f});
    // B on the line AC: no lift at all.
    h = d2 > 0.0f ? (B - foot) / d2 * parabola2D.E().y : glm::vec3(0.0f);
}

void ParabolaController::Parabola3D::BuildNearVerticalProfile()
{
    // The height is the blend from A.y to C.y plus the profile over x in [0, 2]. The profile is 0 at
    // both ends and, at B's share of the arc length, makes up the difference to B.y, so the arc
    // starts at A, passes through B and ends at C, and consecutive arcs meet.
    const float tB = length_ > 0.0f ? glm::length(B - A) / length_ : 0.5f;
    const float blendAtB = A.y + (C.y - A.y) * tB;
    parabola2D = Parabola2D({0.0f, 0.0f}, {kNearVerticalWidth * tB, B.y - blendAtB}, {kNearVerticalWidth, 0.0f});
    h = glm::vec3(0.0f, 1.0f, 0.0f);
}

glm::vec3 ParabolaController::Parabola3D::GetPositionAtLength(float length) const
{
    const float t = length_ > 0.0f ? length / length_ : 0.0f;
    const float width = tooClose ? kNearVerticalWidth : glm::length(C - A);
    glm::vec3 p = A * (1.0f - t) + C * t + NormalisedOrZero(h) * parabola2D.f(t * width);
    if (tooClose) {
        p.x = A.x;
        p.z = A.z;
    }
    return p;
}

} // namespace Code::Game::Parabola
