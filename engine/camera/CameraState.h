#pragma once
// What a camera shows: where it is, where it looks (its +z axis), and its vertical field of view.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Engine {

struct CameraState {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 60.0f; // degrees, vertical

    // Position and field of view linearly, rotation along the shorter arc; weight 0 gives `from`.
    static CameraState Blend(const CameraState& from, const CameraState& to, float weight);
    // Smooth start and end (3w^2 - 2w^3), weight clamped to [0, 1].
    static float EaseInOut(float weight);
};

} // namespace Engine
