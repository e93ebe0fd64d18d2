/*
 * Keeps triangle data consistent as it changes. New data passes through Validate first, so the
 * later index lookups into the vertices stay in range, and then through RecalculateBounds. Changes
 * to existing data end by raising the version, which tells the renderer that its GPU copy is
 * stale.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"

namespace Engine {

Mesh::Mesh(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices, std::string name)
    : name_(std::move(name)), vertices_(std::move(vertices)), indices_(std::move(indices))
{
    Validate();
    RecalculateBounds();
}

// The GPU slot is left out: it owns its resource through a unique_ptr, so a copy starts with an
// empty slot and its own version 1.
Mesh::Mesh(const Mesh& other)
    : name_(other.name_), vertices_(other.vertices_), indices_(other.indices_), bounds_(other.bounds_),
      sphere_(other.sphere_), parts_(other.parts_)
{}

Mesh& Mesh::operator=(const Mesh& other)
{
    if (this == &other) return *this;
    name_ = other.name_;
    vertices_ = other.vertices_;
    indices_ = other.indices_;
    bounds_ = other.bounds_;
    sphere_ = other.sphere_;
    parts_ = other.parts_;
    // Raises this mesh's own version instead of taking the other's. The slot here still holds a
    // copy of the old data, and an equal number could make that copy look current.
    ++version_;
    return *this;
}

void Mesh::SetData(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices)
{
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    Validate();
    RecalculateBounds();
    ++version_;
}

void Mesh::Validate()
{
    // Whole triangles only: 7 indices give 6, and the leftover one counts as dropped.
    const std::size_t whole = indices_.size() - indices_.size() % 3;
    std::size_t kept = 0;
    bool dropped = whole != indices_.size();
    for (std::size_t t = 0; t < whole; t += 3) {
        const bool inRange =
            indices_[t] < vertices_.size() && indices_[t + 1] < vertices_.size() && indices_[t + 2] < vertices_.size();
        if (!inRange) {
            dropped = true;
            continue;
        }
        // Compacts in place. The write position never passes the read position, so no unread index
        // is overwritten.
        for (std::size_t k = 0; k < 3; ++k) indices_[kept++] = indices_[t + k];
    }
    indices_.resize(kept);
    if (dropped) Log::Warning("Mesh " + name_ + ": triangles with bad indices were dropped");
}

void Mesh::RecalculateNormals()
{
    for (Vertex& v : vertices_) v.normal = glm::vec3(0.0f);
    // Writing the bound as t + 2 keeps it from wrapping below zero on an empty index list.
    for (std::size_t t = 0; t + 2 < indices_.size(); t += 3) {
        Vertex& a = vertices_[indices_[t]];
        Vertex& b = vertices_[indices_[t + 1]];
        Vertex& c = vertices_[indices_[t + 2]];
        // The cross product is twice the triangle's area long, so adding it unnormalised lets
        // large triangles count for more. Only vertices shared by index are smoothed; two vertices
        // at one position keep separate normals and a hard edge.
        const glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position); // area weighted
        a.normal += n;
        b.normal += n;
        c.normal += n;
    }
    for (Vertex& v : vertices_) {
        const float length = glm::length(v.normal);
        // Vertices that no triangle uses, or whose normals cancel out, point up instead of
        // dividing by zero.
        v.normal = length > 1e-12f ? v.normal / length : glm::vec3(0.0f, 1.0f, 0.0f);
    }
    ++version_;
}

void Mesh::RecalculateBounds()
{
    // Without this the box would keep its inverted start values, with lo above hi.
    if (vertices_.empty()) {
        bounds_ = {};
        sphere_ = {};
        return;
    }
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const Vertex& v : vertices_) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    bounds_ = {lo, hi};
    // Centred on the box, radius to the furthest vertex: tighter than the box's own sphere.
    const glm::vec3 center = bounds_.Center();
    float radius = 0.0f;
    for (const Vertex& v : vertices_) radius = std::max(radius, glm::length(v.position - center));
    sphere_ = {center, radius};
}

} // namespace Engine
