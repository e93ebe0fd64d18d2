#pragma once
// Sky, ambient light and fog of the scene. The renderer uses the first enabled Environment
// component, or the defaults below when there is none. Fog is linear from fogStart to fogEnd
// (distance from the camera) towards fogColor; matching it to skyHorizon hides the far end of the
// field in the sky.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/render/RenderList.h"

namespace Engine {

class Scene;

struct EnvironmentSettings {
    glm::vec3 skyTop{0.30f, 0.55f, 0.90f};
    glm::vec3 skyHorizon{0.78f, 0.88f, 0.97f};
    glm::vec3 skyBottom{0.55f, 0.65f, 0.55f};
    glm::vec3 ambientSky{0.46f, 0.50f, 0.58f};
    glm::vec3 ambientGround{0.30f, 0.29f, 0.25f};
    bool fog = true;
    glm::vec3 fogColor{0.78f, 0.88f, 0.97f};
    float fogStart = 120.0f;
    float fogEnd = 600.0f;
    float sunDiscSize = 0.02f; // 0: no sun disc in the sky
};

class Environment : public Component {
public:
    // The settings in force in the scene.
    static EnvironmentSettings Current(Scene& scene);

    EnvironmentSettings settings;

    RenderListNode& ListNode() { return node_; }
    void OnEnable() override;
    void OnDisable() override;
    std::string_view TypeName() const override { return "Environment"; }

private:
    RenderListNode node_;
};

} // namespace Engine
