/*
 * Extracts the six planes of a view volume from its matrix and tests points, spheres and boxes
 * against them. The plane normals point inwards, so a negative distance means outside, and each
 * test stops at the first plane that rules the shape out.
 */
#include "engine/render/Frustum.h"

#include <limits>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace Engine {
namespace {

// Unit normals make Distance a true length, which the sphere test compares with a radius. A zero
// normal is left alone to avoid dividing by zero.
glm::vec4 Normalised(glm::vec4 plane)
{
    const float length = glm::length(glm::vec3(plane));
    return length > 0.0f ? plane / length : plane;
}

float Distance(const glm::vec4& plane, glm::vec3 p) { return glm::dot(glm::vec3(plane), p) + plane.w; }

} // namespace

Frustum Frustum::FromViewProjection(const glm::mat4& m)
{
    // Rows of the matrix (glm is column-major: m[column][row]).
    auto row = [&m](int r) { return glm::vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    const glm::vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    Frustum f;
    // A clip-space point is inside when -w <= x <= w; x + w >= 0 gives the left plane as r3 + r0,
    // and the others follow likewise.
    f.planes_[Left] = Normalised(r3 + r0);
    f.planes_[Right] = Normalised(r3 - r0);
    f.planes_[Bottom] = Normalised(r3 + r1);
    f.planes_[Top] = Normalised(r3 - r1);
    f.planes_[Near] = Normalised(r3 + r2);
    f.planes_[Far] = Normalised(r3 - r2);
    return f;
}

Aabb Frustum::CornerBounds(const glm::mat4& viewProjection)
{
    const glm::mat4 inverse = glm::inverse(viewProjection);
    // Starts inside out, so the first corner replaces both limits.
    Aabb box{glm::vec3(std::numeric_limits<float>::max()), glm::vec3(std::numeric_limits<float>::lowest())};
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the corner: 5 gives (1, -1, 1).
        const glm::vec4 ndc{(i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f, 1.0f};
        const glm::vec4 world = inverse * ndc;
        const glm::vec3 p = glm::vec3(world) / world.w;
        box.min = glm::min(box.min, p);
        box.max = glm::max(box.max, p);
    }
    return box;
}

bool Frustum::Intersects(const BoundingSphere& sphere) const
{
    // Errs towards visible: a sphere outside near an edge, but not wholly behind one plane, still
    // passes.
    for (const glm::vec4& p : planes_)
        if (Distance(p, sphere.center) < -sphere.radius) return false;
    return true;
}

bool Frustum::Intersects(const Aabb& box) const
{
    for (const glm::vec4& p : planes_) {
        // The box corner furthest along the plane normal.
        const glm::vec3 positive{p.x >= 0.0f ? box.max.x : box.min.x, p.y >= 0.0f ? box.max.y : box.min.y,
                                 p.z >= 0.0f ? box.max.z : box.min.z};
        // If even this corner is behind the plane, the whole box is.
        if (Distance(p, positive) < 0.0f) return false;
    }
    return true;
}

bool Frustum::Contains(glm::vec3 point) const
{
    for (const glm::vec4& p : planes_)
        if (Distance(p, point) < 0.0f) return false;
    return true;
}

} // namespace Engine
