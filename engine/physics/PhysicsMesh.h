#pragma once
// Triangle data of a static mesh collider (ground, dunes). Immutable once made, so colliders of
// many copies of one field segment share it, and the physics world builds its search tree once.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

namespace Engine {

class PhysicsMesh {
public:
    // Three indices per triangle, each below the vertex count, every vertex finite. A mesh that
    // breaks these rules is logged and holds no triangles (it collides with nothing).
    PhysicsMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices);

    static std::shared_ptr<const PhysicsMesh> Make(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices);

    const std::vector<glm::vec3>& Vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& Indices() const { return indices_; }
    std::size_t TriangleCount() const { return indices_.size() / 3; }
    bool Empty() const { return indices_.empty(); }

private:
    std::vector<glm::vec3> vertices_;
    std::vector<std::uint32_t> indices_;
};

} // namespace Engine
