#pragma once
// A triangle mesh for static ground and dunes (or a kinematic body). Colliders that share one
// PhysicsMesh share its search tree in the physics world. Contacts with the mesh's inner edges
// are smoothed so a ball rolls across triangle seams without hopping.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsMesh.h"

namespace Engine {

class MeshCollider final : public Collider {
public:
    MeshCollider() = default;
    explicit MeshCollider(std::shared_ptr<const PhysicsMesh> mesh);

    const std::shared_ptr<const PhysicsMesh>& Mesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<const PhysicsMesh> mesh);
    void SetMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices);

    ColliderShape Shape() const override;
    std::string_view TypeName() const override { return "MeshCollider"; }

private:
    std::shared_ptr<const PhysicsMesh> mesh_;
};

} // namespace Engine
