#pragma once
// An oriented box around the collider's centre, scaled by the object's scale.
#include "engine/physics/Collider.h"

namespace Engine {

class BoxCollider final : public Collider {
public:
    explicit BoxCollider(glm::vec3 size = glm::vec3(1.0f));

    glm::vec3 Size() const { return size_; } // full edge lengths
    void SetSize(glm::vec3 size);

    ColliderShape Shape() const override;
    std::string_view TypeName() const override { return "BoxCollider"; }

private:
    glm::vec3 size_;
};

} // namespace Engine
