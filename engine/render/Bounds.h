#pragma once
// Axis-aligned boxes and bounding spheres of meshes, in the space of the mesh or of the world.
#include <algorithm>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace Engine {

struct BoundingSphere {
    glm::vec3 center{0.0f};
    float radius = 0.0f;

    // The sphere around this one after `m` (translation, rotation and the largest axis scale).
    BoundingSphere Transformed(const glm::mat4& m) const
    {
        const glm::vec3 c = glm::vec3(m * glm::vec4(center, 1.0f));
        const float sx = glm::length(glm::vec3(m[0]));
        const float sy = glm::length(glm::vec3(m[1]));
        const float sz = glm::length(glm::vec3(m[2]));
        return {c, radius * std::max({sx, sy, sz})};
    }
};

struct Aabb {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    glm::vec3 Center() const { return (min + max) * 0.5f; }
    glm::vec3 Size() const { return max - min; }
    bool Contains(glm::vec3 p, float tolerance = 0.0f) const
    {
        return p.x >= min.x - tolerance && p.y >= min.y - tolerance && p.z >= min.z - tolerance &&
               p.x <= max.x + tolerance && p.y <= max.y + tolerance && p.z <= max.z + tolerance;
    }
    // The sphere through the box's corners.
    BoundingSphere Sphere() const { return {Center(), glm::length(Size()) * 0.5f}; }
    // The box around this one's corners after `m`.
    Aabb Transformed(const glm::mat4& m) const
    {
        Aabb out{glm::vec3(std::numeric_limits<float>::max()), glm::vec3(std::numeric_limits<float>::lowest())};
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 p((corner & 1) ? max.x : min.x, (corner & 2) ? max.y : min.y, (corner & 4) ? max.z : min.z);
            const glm::vec3 w = glm::vec3(m * glm::vec4(p, 1.0f));
            out.min = glm::min(out.min, w);
            out.max = glm::max(out.max, w);
        }
        return out;
    }
};

} // namespace Engine
