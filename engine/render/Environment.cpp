/*
 * Lists enabled Environment components in the scene's render registry and answers with a copy of
 * the first one's settings, or the defaults when the list is empty.
 */
#include "engine/render/Environment.h"

#include "engine/core/Scene.h"
#include "engine/render/RenderRegistry.h"

namespace Engine {

EnvironmentSettings Environment::Current(Scene& scene)
{
    const auto& environments = RenderRegistry::Of(scene).environments;
    return environments.Empty() ? EnvironmentSettings{} : environments[0]->settings;
}

void Environment::OnEnable() { RenderRegistry::Of(GetScene()).environments.Add(*this); }
void Environment::OnDisable() { RenderRegistry::Of(GetScene()).environments.Remove(*this); }

} // namespace Engine
