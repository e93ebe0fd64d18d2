/*
 * Keeps a mesh renderer filed in its scene's registry and caches its world matrix and bounding
 * sphere. Enabling files it under the static or the dynamic renderers, and disabling takes it out.
 * Setters that change the bounds or the static flag discard the cache, so the next
 * UpdateWorldCache computes it again.
 */
#include "engine/render/MeshRenderer.h"

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/render/RenderRegistry.h"

namespace Engine {

MeshRenderer::MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material)
    : mesh_(std::move(mesh)), material_(std::move(material))
{}

void MeshRenderer::SetMesh(std::shared_ptr<const Mesh> mesh)
{
    mesh_ = std::move(mesh);
    MarkMoved();
}

void MeshRenderer::SetStatic(bool isStatic)
{
    // The flag selects the registry list, so a registered renderer leaves before the flag changes
    // and enters again after it. The local copy is needed because OnDisable clears registered_.
    if (static_ == isStatic) return;
    const bool registered = registered_;
    if (registered) OnDisable();
    static_ = isStatic;
    cachedFrame_ = kNever;
    if (registered) OnEnable();
}

void MeshRenderer::MarkMoved()
{
    cachedFrame_ = kNever;
    if (registered_ && static_) {
        StaticRenderGrid& grid = RenderRegistry::Of(GetScene()).staticRenderers;
        grid.Remove(*this);
        grid.Add(*this); // placed again from its new bounds at the next query
    }
}

BoundingSphere MeshRenderer::WorldSphere() const
{
    if (!mesh_) return {GetTransform().Position(), 0.0f};
    return mesh_->Sphere().Transformed(GetTransform().LocalToWorld());
}

void MeshRenderer::UpdateWorldCache(std::uint64_t frame)
{
    // A dynamic renderer recomputes once per new frame number; a static one only while the cache
    // is marked kNever.
    if (cachedFrame_ == frame || (static_ && cachedFrame_ != kNever)) return;
    cachedFrame_ = frame;
    world_ = GetTransform().LocalToWorld();
    worldSphere_ = mesh_ ? mesh_->Sphere().Transformed(world_) : BoundingSphere{glm::vec3(world_[3]), 0.0f};
}

void MeshRenderer::OnEnable()
{
    cachedFrame_ = kNever;
    RenderRegistry& registry = RenderRegistry::Of(GetScene());
    if (static_)
        registry.staticRenderers.Add(*this);
    else
        registry.dynamicRenderers.Add(*this);
    registered_ = true;
}

void MeshRenderer::OnDisable()
{
    RenderRegistry& registry = RenderRegistry::Of(GetScene());
    registry.staticRenderers.Remove(*this);
    registry.dynamicRenderers.Remove(*this);
    registered_ = false;
}

void MeshRenderer::Describe(nlohmann::json& out) const
{
    out["mesh"] = mesh_ ? mesh_->Name() : "";
    out["material"] = material_ ? material_->name : "";
    out["castShadows"] = castShadows_;
    out["static"] = static_;
}

} // namespace Engine
