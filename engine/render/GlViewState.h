#pragma once
// Internal to the window renderer: what one camera's view is drawn with, shared by its passes.
#include <cstdint>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Camera.h"
#include "engine/render/CameraPose.h"
#include "engine/render/PixelRect.h"

namespace Engine {

struct ViewState {
    CameraPose pose;
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::mat4 viewProjection{1.0f};
    glm::mat4 lightViewProjection{1.0f};
    glm::vec3 right{1, 0, 0};
    glm::vec3 up{0, 1, 0};
    std::uint32_t layerMask = Camera::kAllLayers;
    bool shadows = false;
    CameraClear clear = CameraClear::Sky;
    glm::vec4 clearColor{0.0f};
    glm::ivec2 viewport{0};
    // Not empty: the draws stay inside it (the scissor is on and set to it while they run).
    PixelRect scissor{};
};

} // namespace Engine
