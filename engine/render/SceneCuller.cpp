#include "engine/render/SceneCuller.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"

namespace Engine {

void SceneCuller::Cull(const RenderRegistry& registry, const View& view)
{
    opaque_.clear();
    transparent_.clear();
    considered_ = 0;
    culled_ = 0;
    for (MeshRenderer* r : registry.meshRenderers) {
        if (!r->GetMesh() || !r->GetMaterial()) continue;
        if (view.castersOnly && !r->CastShadows()) continue;
        if (!(view.layerMask & Camera::LayerBit(r->Object().Layer()))) continue;
        ++considered_;
        r->UpdateWorldCache(view.frame);
        const BoundingSphere& sphere = r->CachedWorldSphere();
        if (!view.frustum.Intersects(sphere)) {
            ++culled_;
            continue;
        }
        const DrawItem item{r, glm::length(sphere.center - view.eye)};
        (r->GetMaterial()->IsTransparent() ? transparent_ : opaque_).push_back(item);
    }
    std::sort(opaque_.begin(), opaque_.end(), [](const DrawItem& a, const DrawItem& b) {
        const Material* ma = a.renderer->GetMaterial().get();
        const Material* mb = b.renderer->GetMaterial().get();
        if (ma != mb) return ma < mb;
        return a.distance < b.distance;
    });
    std::sort(transparent_.begin(), transparent_.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
}

} // namespace Engine
