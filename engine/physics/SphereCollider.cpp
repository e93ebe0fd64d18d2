/*
 * Describes a sphere by its radius alone and calls ShapeChanged only when that radius really
 * changes.
 */
#include "engine/physics/SphereCollider.h"

#include <cmath>

#include "engine/core/Log.h"

namespace Engine {

// A zero, negative, NaN or infinite radius becomes 0.5 without a log entry.
SphereCollider::SphereCollider(float radius) : radius_(radius > 0.0f && std::isfinite(radius) ? radius : 0.5f) {}

void SphereCollider::SetRadius(float radius)
{
    if (!(radius > 0.0f) || !std::isfinite(radius)) {
        Log::Warning("SphereCollider radius must be positive; it stays as it was");
        return;
    }
    if (radius == radius_) return;
    radius_ = radius;
    ShapeChanged();
}

ColliderShape SphereCollider::Shape() const
{
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.radius = radius_;
    return s;
}

} // namespace Engine
