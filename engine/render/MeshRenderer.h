#pragma once
// Draws a mesh with a material at its object's transform. It is drawn while the component is
// enabled and its object is active in the hierarchy. Static renderers (props of the field that
// never move once placed) keep their world matrix and bounds from their first drawn frame, which
// keeps culling of thousands of them cheap; call MarkMoved() after moving one anyway.
#include <cstdint>
#include <memory>

#include <glm/mat4x4.hpp>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/DetailLevels.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderList.h"
#include "engine/render/StaticGridSlot.h"

namespace Engine {

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material);

    const std::shared_ptr<const Mesh>& GetMesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<const Mesh> mesh);
    const std::shared_ptr<Material>& GetMaterial() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }
    // Simpler meshes (or none) farther away; the culler picks one each view.
    const DetailLevels& GetDetailLevels() const { return detail_; }
    void SetDetailLevels(DetailLevels levels) { detail_ = std::move(levels); }

    bool CastShadows() const { return castShadows_; }
    void SetCastShadows(bool cast) { castShadows_ = cast; }
    bool ReceiveShadows() const { return receiveShadows_; }
    void SetReceiveShadows(bool receive) { receiveShadows_ = receive; }
    bool IsStatic() const { return static_; }
    void SetStatic(bool isStatic);
    void MarkMoved();

    bool Visible() const { return mesh_ && material_ && IsActiveAndEnabled(); }
    // The bounding sphere in the world now (not cached).
    BoundingSphere WorldSphere() const;

    // Renderer side: world matrix and bounds, computed once per frame (once for static ones).
    void UpdateWorldCache(std::uint64_t frame);
    const glm::mat4& CachedWorldMatrix() const { return world_; }
    const BoundingSphere& CachedWorldSphere() const { return worldSphere_; }
    RenderListNode& ListNode() { return node_; }
    StaticGridSlot& GridSlot() { return gridSlot_; }

    void OnEnable() override;
    void OnDisable() override;
    std::string_view TypeName() const override { return "MeshRenderer"; }
    void Describe(nlohmann::json& out) const override;

private:
    static constexpr std::uint64_t kNever = ~std::uint64_t{0};

    std::shared_ptr<const Mesh> mesh_;
    std::shared_ptr<Material> material_;
    DetailLevels detail_;
    bool castShadows_ = true;
    bool receiveShadows_ = true;
    bool static_ = false;
    std::uint64_t cachedFrame_ = kNever;
    glm::mat4 world_{1.0f};
    BoundingSphere worldSphere_;
    RenderListNode node_;
    StaticGridSlot gridSlot_;
    bool registered_ = false;
};

} // namespace Engine
