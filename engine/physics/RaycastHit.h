#pragma once
// What PhysicsWorld::Raycast found first along the ray.
#include <glm/vec3.hpp>

namespace Engine {

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;
};

} // namespace Engine
