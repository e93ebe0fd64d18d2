/*
 * Sorts a scene's mesh renderers into what one view draws. Cull runs the same test over the
 * dynamic renderers and over the static ones the grid's query passes to it, then orders the two
 * resulting lists by distance. Lists and counters hold the latest call's result, so read them
 * before the next Cull.
 */
#include "engine/render/SceneCuller.h"

#include <algorithm>
#include <functional>

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"

namespace Engine {

void SceneCuller::Cull(RenderRegistry& registry, const View& view)
{
    opaque_.clear();
    transparent_.clear();
    considered_ = 0;
    culled_ = 0;
    const Frustum frustum = Frustum::FromViewProjection(view.viewProjection);
    auto test = [&](MeshRenderer& r) {
        if (!r.GetMesh() || !r.GetMaterial()) return;
        if (view.castersOnly && !r.CastShadows()) return;
        if (!(view.layerMask & Camera::LayerBit(r.Object().Layer()))) return;
        // Counted after the checks above, so a renderer they turn away is neither considered nor
        // culled.
        ++considered_;
        r.UpdateWorldCache(view.frame);
        const BoundingSphere& sphere = r.CachedWorldSphere();
        if (!frustum.Intersects(sphere) || (view.castersOnly && 2.0f * sphere.radius < view.minCasterDiameter)) {
            ++culled_;
            return;
        }
        const float distance = glm::length(sphere.center - view.eye);
        DrawItem item{&r, r.GetMesh().get(), r.GetMaterial().get(), distance};
        if (!r.GetDetailLevels().Empty()) {
            // Measured to the near side of the sphere: radius 5 with its centre 12 away counts as
            // 7, and an eye inside the sphere as 0.
            const float fromEye = view.detailEye ? glm::length(sphere.center - *view.detailEye) : distance;
            if (const DetailLevel* level = r.GetDetailLevels().At(std::max(fromEye - sphere.radius, 0.0f))) {
                if (!level->mesh || (view.castersOnly && !level->castShadows)) {
                    ++culled_;
                    return;
                }
                item.mesh = level->mesh.get();
                if (level->material) item.material = level->material.get();
            }
        }
        (item.material->IsTransparent() ? transparent_ : opaque_).push_back(item);
    };
    for (MeshRenderer* r : registry.dynamicRenderers) test(*r);
    registry.staticRenderers.Query(Frustum::CornerBounds(view.viewProjection), frustum, view.frame, test);
    // Nearest first, so the depth test turns away what is hidden before it is shaded; the material
    // only breaks ties, as switching it costs a few uniforms.
    std::sort(opaque_.begin(), opaque_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        // std::less gives unrelated pointers a consistent order, which the built-in < does not
        // promise.
        return std::less<const Material*>{}(a.material, b.material);
    });
    std::sort(transparent_.begin(), transparent_.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
}

} // namespace Engine
