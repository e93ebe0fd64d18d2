#pragma once
// The sun: a directional light shining along its object's +z. The renderer uses the first enabled
// one; its shadow map covers an orthographic box that follows the camera (RenderQuality).
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/render/RenderList.h"

namespace Engine {

class Scene;

class Light : public Component {
public:
    static Light* Sun(Scene& scene);

    glm::vec3 Color() const { return color_; }
    void SetColor(glm::vec3 color) { color_ = color; }
    float Intensity() const { return intensity_; }
    void SetIntensity(float intensity) { intensity_ = intensity; }
    bool CastsShadows() const { return shadows_; }
    void SetCastsShadows(bool shadows) { shadows_ = shadows; }
    // 0: shadows invisible, 1: no direct light in shadow.
    float ShadowStrength() const { return shadowStrength_; }
    void SetShadowStrength(float strength);
    // Unit direction the light travels in (world).
    glm::vec3 Direction() const;

    RenderListNode& ListNode() { return node_; }
    void OnEnable() override;
    void OnDisable() override;
    std::string_view TypeName() const override { return "Light"; }

private:
    glm::vec3 color_{0.78f, 0.75f, 0.68f};
    float intensity_ = 1.0f;
    bool shadows_ = true;
    float shadowStrength_ = 0.65f;
    RenderListNode node_;
};

} // namespace Engine
