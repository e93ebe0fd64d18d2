#include "engine/render/MeshRenderer.h"

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/render/RenderRegistry.h"

namespace Engine {

MeshRenderer::MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material)
    : mesh_(std::move(mesh)), material_(std::move(material))
{
}

void MeshRenderer::SetMesh(std::shared_ptr<const Mesh> mesh)
{
    mesh_ = std::move(mesh);
    MarkMoved();
}

void MeshRenderer::SetStatic(bool isStatic)
{
    static_ = isStatic;
    MarkMoved();
}

BoundingSphere MeshRenderer::WorldSphere() const
{
    if (!mesh_) return {GetTransform().Position(), 0.0f};
    return mesh_->Sphere().Transformed(GetTransform().LocalToWorld());
}

void MeshRenderer::UpdateWorldCache(std::uint64_t frame)
{
    if (cachedFrame_ == frame || (static_ && cachedFrame_ != kNever)) return;
    cachedFrame_ = frame;
    world_ = GetTransform().LocalToWorld();
    worldSphere_ = mesh_ ? mesh_->Sphere().Transformed(world_) : BoundingSphere{glm::vec3(world_[3]), 0.0f};
}

void MeshRenderer::OnEnable()
{
    MarkMoved();
    RenderRegistry::Of(GetScene()).meshRenderers.Add(*this);
}

void MeshRenderer::OnDisable() { RenderRegistry::Of(GetScene()).meshRenderers.Remove(*this); }

void MeshRenderer::Describe(nlohmann::json& out) const
{
    out["mesh"] = mesh_ ? mesh_->Name() : "";
    out["material"] = material_ ? material_->name : "";
    out["castShadows"] = castShadows_;
    out["static"] = static_;
}

} // namespace Engine
