#pragma once
// Base of the collider components. A collider on an object that also carries a RigidBody moves
// with that body (one collider per body: the first one enabled; further colliders on a body's
// object are ignored with a warning). A collider on an object without a RigidBody is static.
//
// Static colliders read their object's pose when they enter the physics world and again at the
// first physics step after that (so an object placed right after it was instantiated is where it
// was placed). Later moves of a static collider's object are not looked at: call SyncTransform()
// after moving it, or give it a kinematic RigidBody if it moves all the time. This keeps the step
// cost flat however long the field grows.
//
// A trigger collider does not push anything; it reports OnTriggerEnter to both sides when a
// collider of a rigid body (kinematic or dynamic) starts to touch it.
#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/PhysicsMaterial.h"

namespace Engine {

class PhysicsWorldImpl;
class RigidBody;
namespace detail {
struct ColliderEntry;
}

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    // Offset of the shape from the object's origin, in the object's local space.
    glm::vec3 Center() const { return center_; }
    void SetCenter(glm::vec3 center);
    const PhysicsMaterial& Material() const { return material_; }
    void SetMaterial(const PhysicsMaterial& material);
    void SetBounciness(float bounciness);
    void SetFriction(float friction);

    // The enabled RigidBody this collider moves with, or nullptr when it is static.
    RigidBody* AttachedRigidBody() const;
    // True while the collider takes part in a physics world.
    bool InWorld() const { return entry_ != nullptr; }
    // Static colliders: re-read the object's pose and scale now.
    void SyncTransform();
    // Creation order of colliders; query results are sorted by it.
    std::uint64_t Serial() const { return serial_; }

    virtual ColliderShape Shape() const = 0;

    // Creation hooks: the collider enters the scene's physics world (if it has one) when enabled
    // and leaves it when disabled or destroyed.
    void OnEnable() final;
    void OnDisable() final;
    void Describe(nlohmann::json& out) const override;

protected:
    // Derived setters call this after changing the geometry; the world rebuilds the shape at once.
    void ShapeChanged();

private:
    friend class PhysicsWorldImpl;

    PhysicsWorldImpl* world_ = nullptr;
    detail::ColliderEntry* entry_ = nullptr;
    std::uint64_t serial_;
    glm::vec3 center_{0.0f};
    PhysicsMaterial material_;
    bool isTrigger_ = false;
};

} // namespace Engine
