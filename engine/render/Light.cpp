/*
 * Lights add themselves to their scene's render registry when enabled and leave it when disabled;
 * Sun reads that list and returns its first entry, or null when the list is empty.
 */
#include "engine/render/Light.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Scene.h"
#include "engine/render/RenderRegistry.h"

namespace Engine {

Light* Light::Sun(Scene& scene)
{
    const auto& lights = RenderRegistry::Of(scene).lights;
    return lights.Empty() ? nullptr : lights[0];
}

void Light::SetShadowStrength(float strength) { shadowStrength_ = std::clamp(strength, 0.0f, 1.0f); }

glm::vec3 Light::Direction() const { return glm::normalize(GetTransform().Forward()); }

void Light::OnEnable() { RenderRegistry::Of(GetScene()).lights.Add(*this); }
void Light::OnDisable() { RenderRegistry::Of(GetScene()).lights.Remove(*this); }

} // namespace Engine
