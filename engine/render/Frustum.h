#pragma once
// The six planes of a camera's view volume, for culling by bounding spheres and boxes.
#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Bounds.h"

namespace Engine {

class Frustum {
public:
    enum Plane { Left, Right, Bottom, Top, Near, Far };

    Frustum() = default;
    // From a projection × view matrix (OpenGL clip space, z in [-w, w]).
    static Frustum FromViewProjection(const glm::mat4& viewProjection);
    // The world box around the eight corners of that view volume.
    static Aabb CornerBounds(const glm::mat4& viewProjection);

    // Inside or crossing the volume.
    bool Intersects(const BoundingSphere& sphere) const;
    bool Intersects(const Aabb& box) const;
    bool Contains(glm::vec3 point) const;

    // Plane i as (normal, d) with the normal pointing inwards and normalised: dot(n, p) + d >= 0 inside.
    const glm::vec4& PlaneAt(int i) const { return planes_[static_cast<std::size_t>(i)]; }

private:
    std::array<glm::vec4, 6> planes_{};
};

} // namespace Engine
