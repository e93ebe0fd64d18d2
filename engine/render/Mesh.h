#pragma once
// Triangle mesh data kept on the CPU (the physics mesh collider reads it too); the renderer keeps
// its own copy on the GPU and refreshes it when Version() changes. Share meshes through
// std::shared_ptr: many renderers usually draw one mesh.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/Bounds.h"
#include "engine/render/GpuResource.h"

namespace Engine {

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
};

class Mesh {
public:
    Mesh() = default;
    Mesh(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices, std::string name = {});
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);
    Mesh(Mesh&&) noexcept = default;
    Mesh& operator=(Mesh&&) noexcept = default;
    ~Mesh() = default;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    const std::vector<Vertex>& Vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& Indices() const { return indices_; }
    std::size_t TriangleCount() const { return indices_.size() / 3; }
    // Replaces the data; bounds are recomputed. Indices out of range are dropped with a warning.
    void SetData(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices);
    // Area-weighted smooth normals from the triangles.
    void RecalculateNormals();

    // Local space.
    const Aabb& Bounds() const { return bounds_; }
    const BoundingSphere& Sphere() const { return sphere_; }
    // Boxes (local space) that hold all of the mesh, tighter than Bounds() for a mesh merged from
    // pieces far apart (the boards of both sides): what the sun's shadow reach is bounded by.
    // Empty means Bounds(). Not changed by SetData.
    const std::vector<Aabb>& Parts() const { return parts_; }
    void SetParts(std::vector<Aabb> parts) { parts_ = std::move(parts); }

    // Bumped by every change of the data.
    std::uint64_t Version() const { return version_; }
    GpuSlot& Gpu() const { return gpu_; }

private:
    void Validate();
    void RecalculateBounds();

    std::string name_;
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    Aabb bounds_;
    BoundingSphere sphere_;
    std::vector<Aabb> parts_;
    std::uint64_t version_ = 1;
    mutable GpuSlot gpu_;
};

} // namespace Engine
