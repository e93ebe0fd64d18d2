#pragma once
// Where a camera looks from: world position, world rotation (looking along its +z, y up) and the
// vertical field of view in degrees.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Engine {

struct CameraPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 60.0f;
};

} // namespace Engine
