/*
 * Takes over vertex and index lists, checks them once at construction, and keeps either the whole
 * mesh or nothing.
 */
#include "engine/physics/PhysicsMesh.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace Engine {
namespace {

bool Finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

} // namespace

PhysicsMesh::PhysicsMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices)
    : vertices_(std::move(vertices)), indices_(std::move(indices))
{
    bool valid = indices_.size() % 3 == 0;
    // An index equal to the vertex count is already out of range: with 4 vertices, 0 to 3 pass and
    // 4 fails.
    for (std::uint32_t i : indices_)
        if (i >= vertices_.size()) valid = false;
    for (glm::vec3 v : vertices_)
        if (!Finite(v)) valid = false;
    if (!valid) {
        Log::Error("Physics mesh with " + std::to_string(vertices_.size()) + " vertices and " +
                   std::to_string(indices_.size()) + " indices is malformed; it collides with nothing");
        // Emptied only after the message, which still needs both sizes; Empty() then returns true.
        vertices_.clear();
        indices_.clear();
    }
}

std::shared_ptr<const PhysicsMesh> PhysicsMesh::Make(std::vector<glm::vec3> vertices,
                                                     std::vector<std::uint32_t> indices)
{
    return std::make_shared<const PhysicsMesh>(std::move(vertices), std::move(indices));
}

} // namespace Engine
