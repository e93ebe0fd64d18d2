#pragma once
// The geometry a collider asks the physics world to build, in the collider's local units (the
// object's scale is applied by the world).
#include <memory>

#include <glm/vec3.hpp>

#include "engine/physics/PhysicsMesh.h"

namespace Engine {

struct ColliderShape {
    enum class Kind { Sphere, Box, Capsule, Mesh };
    Kind kind = Kind::Sphere;
    float radius = 0.5f;                     // sphere, capsule
    glm::vec3 size{1.0f};                    // box: full edge lengths
    float height = 2.0f;                     // capsule: end to end, caps included
    int axis = 1;                            // capsule: 0 = x, 1 = y, 2 = z
    std::shared_ptr<const PhysicsMesh> mesh; // mesh
};

} // namespace Engine
