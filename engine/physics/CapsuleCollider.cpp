/*
 * Keeps a capsule's radius, height and axis and describes them as a ColliderShape on request. The
 * setters store the new value before calling ShapeChanged, because a rebuild reads it back through
 * Shape().
 */
#include "engine/physics/CapsuleCollider.h"

#include <cmath>

#include "engine/core/Log.h"

namespace Engine {
namespace {

// NaN fails the comparison and infinity fails isfinite.
bool Positive(float v) { return v > 0.0f && std::isfinite(v); }

} // namespace

// An unusable radius or height silently becomes the default, so both fields are positive from the
// start.
CapsuleCollider::CapsuleCollider(float radius, float height, Axis axis)
    : radius_(Positive(radius) ? radius : 0.5f), height_(Positive(height) ? height : 2.0f), axis_(axis)
{}

void CapsuleCollider::SetRadius(float radius)
{
    if (!Positive(radius)) {
        Log::Warning("CapsuleCollider radius must be positive; it stays as it was");
        return;
    }
    if (radius == radius_) return;
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height)
{
    if (!Positive(height)) {
        Log::Warning("CapsuleCollider height must be positive; it stays as it was");
        return;
    }
    if (height == height_) return;
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(Axis axis)
{
    if (axis == axis_) return;
    axis_ = axis;
    ShapeChanged();
}

ColliderShape CapsuleCollider::Shape() const
{
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.radius = radius_;
    s.height = height_;
    // Axis numbers its values 0, 1 and 2 to match ColliderShape::axis.
    s.axis = static_cast<int>(axis_);
    return s;
}

} // namespace Engine
