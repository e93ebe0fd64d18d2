/*
 * Hands a shared triangle mesh to the physics world as a shape; null is accepted and collides with
 * nothing.
 */
#include "engine/physics/MeshCollider.h"

namespace Engine {

MeshCollider::MeshCollider(std::shared_ptr<const PhysicsMesh> mesh) : mesh_(std::move(mesh)) {}

void MeshCollider::SetMesh(std::shared_ptr<const PhysicsMesh> mesh)
{
    // Compares the pointer, not the triangles: an equal copy still rebuilds.
    if (mesh == mesh_) return;
    mesh_ = std::move(mesh);
    ShapeChanged();
}

void MeshCollider::SetMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices)
{
    SetMesh(PhysicsMesh::Make(std::move(vertices), std::move(indices)));
}

ColliderShape MeshCollider::Shape() const
{
    ColliderShape s;
    s.kind = ColliderShape::Kind::Mesh;
    s.mesh = mesh_;
    return s;
}

} // namespace Engine
