#pragma once
// A capsule along one local axis (y by default): a cylinder with half-sphere caps. Height is
// end to end, caps included; a height below twice the radius makes a sphere.
#include "engine/physics/Collider.h"

namespace Engine {

class CapsuleCollider final : public Collider {
public:
    enum class Axis { X = 0, Y = 1, Z = 2 };

    CapsuleCollider(float radius = 0.5f, float height = 2.0f, Axis axis = Axis::Y);

    float Radius() const { return radius_; }
    void SetRadius(float radius);
    float Height() const { return height_; }
    void SetHeight(float height);
    Axis Direction() const { return axis_; }
    void SetDirection(Axis axis);

    ColliderShape Shape() const override;
    std::string_view TypeName() const override { return "CapsuleCollider"; }

private:
    float radius_;
    float height_;
    Axis axis_;
};

} // namespace Engine
