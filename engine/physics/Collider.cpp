/*
 * Keeps the settings common to all colliders and passes changes on to the physics world. OnEnable
 * asks the scene's world to take the collider in; while world_ is null the setters merely store
 * their values, which are read when a shape is built.
 */
#include "engine/physics/Collider.h"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/RigidBody.h"

namespace Engine {
namespace {

// Starts at 1 and grows, so an older collider has the smaller serial. The counter has no lock:
// construct colliders on one thread at a time.
std::uint64_t NextSerial()
{
    static std::uint64_t next = 0;
    return ++next;
}

float Checked(float value, float fallback, const char* what)
{
    if (std::isfinite(value) && value >= 0.0f) return value;
    Log::Warning(std::string("Collider ") + what + " must be a finite number of at least 0; it stays as it was");
    return fallback;
}

} // namespace

Collider::Collider() : serial_(NextSerial()) {}

Collider::~Collider()
{
    // The derived part is already gone here, so RemoveCollider must not call Shape().
    if (world_) world_->RemoveCollider(*this);
}

void Collider::SetIsTrigger(bool trigger)
{
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    if (world_) world_->RebuildCollider(*this);
}

void Collider::SetCenter(glm::vec3 center)
{
    if (center_ == center) return;
    center_ = center;
    ShapeChanged();
}

void Collider::SetMaterial(const PhysicsMaterial& material)
{
    // Each value is checked by itself: bounciness -1 with friction 0.3 keeps the old bounciness
    // and still takes the friction.
    material_.bounciness = Checked(material.bounciness, material_.bounciness, "bounciness");
    material_.friction = Checked(material.friction, material_.friction, "friction");
    if (world_) world_->ApplyMaterial(*this);
}

void Collider::SetBounciness(float bounciness)
{
    PhysicsMaterial m = material_;
    m.bounciness = bounciness;
    SetMaterial(m);
}

void Collider::SetFriction(float friction)
{
    PhysicsMaterial m = material_;
    m.friction = friction;
    SetMaterial(m);
}

// An entry without a body belongs to a static collider.
RigidBody* Collider::AttachedRigidBody() const { return entry_ && entry_->body ? entry_->body->component : nullptr; }

void Collider::SyncTransform()
{
    if (world_) world_->SyncStatic(*this);
}

void Collider::ShapeChanged()
{
    if (world_) world_->RebuildCollider(*this);
}

void Collider::OnEnable()
{
    // In a scene without a PhysicsWorld the collider simply stays out.
    if (PhysicsWorld* world = GetScene().GetSystem<PhysicsWorld>()) world->impl_->AddCollider(*this);
}

void Collider::OnDisable()
{
    if (world_) world_->RemoveCollider(*this);
}

void Collider::Describe(nlohmann::json& out) const
{
    out["trigger"] = isTrigger_;
    out["center"] = {center_.x, center_.y, center_.z};
    out["bounciness"] = material_.bounciness;
    out["friction"] = material_.friction;
    out["inWorld"] = InWorld();
}

} // namespace Engine
