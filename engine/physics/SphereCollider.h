#pragma once
// A sphere around the collider's centre. The object's largest scale axis scales the radius.
#include "engine/physics/Collider.h"

namespace Engine {

class SphereCollider final : public Collider {
public:
    explicit SphereCollider(float radius = 0.5f);

    float Radius() const { return radius_; }
    void SetRadius(float radius);

    ColliderShape Shape() const override;
    std::string_view TypeName() const override { return "SphereCollider"; }

private:
    float radius_;
};

} // namespace Engine
