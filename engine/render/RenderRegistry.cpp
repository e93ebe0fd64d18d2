/*
 * Finds the scene's registry among its services, adding a new one when there is none yet.
 */
#include "engine/render/RenderRegistry.h"

#include <memory>

#include "engine/core/Scene.h"

namespace Engine {

RenderRegistry& RenderRegistry::Of(Scene& scene)
{
    if (RenderRegistry* existing = scene.Services().Get<RenderRegistry>()) return *existing;
    return scene.Services().Add(std::make_shared<RenderRegistry>());
}

} // namespace Engine
