/*
 * Keeps a box collider's edge lengths positive and finite and describes them to the physics world;
 * an accepted change rebuilds the shape at once, while a rejected one leaves the old size.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/core/Log.h"

namespace Engine {
namespace {

bool Usable(glm::vec3 size)
{
    // Negated comparison, so NaN fails too.
    for (int i = 0; i < 3; ++i)
        if (!(size[i] > 0.0f) || !std::isfinite(size[i])) return false;
    return true;
}

} // namespace

BoxCollider::BoxCollider(glm::vec3 size) : size_(Usable(size) ? size : glm::vec3(1.0f)) {}

void BoxCollider::SetSize(glm::vec3 size)
{
    if (!Usable(size)) {
        Log::Warning("BoxCollider size must be positive on every axis; it stays as it was");
        return;
    }
    if (size == size_) return;
    size_ = size;
    ShapeChanged();
}

ColliderShape BoxCollider::Shape() const
{
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.size = size_;
    return s;
}

} // namespace Engine
