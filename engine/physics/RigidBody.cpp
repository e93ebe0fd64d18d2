/*
 * Holds a body's settings and its last set velocities, and carries them over to the Bullet body
 * while there is one. Setters refuse bad values first, store the good ones, then go through
 * world_: most settings are reapplied to the existing body, while mass and the kinematic switch
 * have it rebuilt. world_ and entry_ are null for a body outside a physics world, so setters then
 * only fill the fields and forces are dropped. Once a Bullet body exists it is the source for
 * velocity and sleep state, not the fields.
 */
#include "engine/physics/RigidBody.h"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BulletSupport.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace Engine {

using detail::Finite;
using detail::ToBt;
using detail::ToGlm;

namespace {

// Zero passes; negative values, infinity and NaN fail, and the caller returns before it has
// changed anything.
bool Usable(float value, const char* what)
{
    if (std::isfinite(value) && value >= 0.0f) return true;
    Log::Warning(std::string("RigidBody ") + what + " must be a finite number of at least 0; it stays as it was");
    return false;
}

bool UsableVector(glm::vec3 v, const char* what)
{
    if (Finite(v)) return true;
    Log::Warning(std::string("RigidBody ") + what + " must be finite; ignored");
    return false;
}

} // namespace

RigidBody::~RigidBody()
{
    if (world_) world_->RemoveBody(*this);
}

void RigidBody::SetMass(float mass)
{
    // Written as !(mass > 0) so that NaN, which compares false with everything, is refused too;
    // isfinite then catches infinity.
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        Log::Warning("RigidBody mass must be positive; it stays as it was");
        return;
    }
    if (mass == mass_) return;
    mass_ = mass;
    // Bullet derives inverse mass and inertia from the mass and the shape, so this takes a rebuild
    // and not just SettingsChanged.
    if (world_) world_->RebuildBody(*this);
}

void RigidBody::SetDrag(float drag)
{
    if (!Usable(drag, "drag")) return;
    drag_ = drag;
    SettingsChanged();
}

void RigidBody::SetAngularDrag(float drag)
{
    if (!Usable(drag, "angular drag")) return;
    angularDrag_ = drag;
    SettingsChanged();
}

void RigidBody::SetKinematic(bool kinematic)
{
    if (kinematic == kinematic_) return;
    kinematic_ = kinematic;
    if (!kinematic) {
        // A body let go by game code starts at rest where it is.
        velocity_ = glm::vec3(0.0f);
        angularVelocity_ = glm::vec3(0.0f);
    }
    if (world_) world_->RebuildBody(*this);
    if (!kinematic) {
        // Cleared a second time so that the stored velocities are zero whatever the rebuild left
        // in them.
        velocity_ = glm::vec3(0.0f);
        angularVelocity_ = glm::vec3(0.0f);
    }
}

void RigidBody::SetUseGravity(bool useGravity)
{
    if (useGravity == useGravity_) return;
    useGravity_ = useGravity;
    SettingsChanged();
    // A sleeping body is not integrated, so without this one that hangs at rest would not start to
    // fall when gravity comes on.
    WakeUp();
}

glm::vec3 RigidBody::Velocity() const
{
    if (kinematic_) return glm::vec3(0.0f);
    // The step changes only Bullet's copy, so velocity_ may be out of date while the body is in
    // the world.
    if (entry_ && entry_->rb) return ToGlm(entry_->rb->getLinearVelocity());
    return velocity_;
}

void RigidBody::SetVelocity(glm::vec3 velocity)
{
    if (kinematic_ || !UsableVector(velocity, "velocity")) return;
    velocity_ = velocity;
    if (entry_ && entry_->rb) {
        entry_->rb->setLinearVelocity(ToBt(velocity));
        // Setting zero does not wake a sleeping body, so game code may hold a body still without
        // keeping it awake.
        if (velocity != glm::vec3(0.0f)) entry_->rb->activate(true);
    }
}

glm::vec3 RigidBody::AngularVelocity() const
{
    if (kinematic_) return glm::vec3(0.0f);
    if (entry_ && entry_->rb) return ToGlm(entry_->rb->getAngularVelocity());
    return angularVelocity_;
}

void RigidBody::SetAngularVelocity(glm::vec3 velocity)
{
    if (kinematic_ || !UsableVector(velocity, "angular velocity")) return;
    angularVelocity_ = velocity;
    if (entry_ && entry_->rb) {
        entry_->rb->setAngularVelocity(ToBt(velocity));
        if (velocity != glm::vec3(0.0f)) entry_->rb->activate(true);
    }
}

void RigidBody::AddForce(glm::vec3 force, ForceMode mode)
{
    // Unlike a velocity, a force on a body outside the world is not stored for later.
    if (kinematic_ || !entry_ || !entry_->rb || !UsableVector(force, "force")) return;
    btRigidBody& rb = *entry_->rb;
    switch (mode) {
    case ForceMode::Force: rb.applyCentralForce(ToBt(force)); break;
    // Bullet divides the force by the mass, so multiplying first cancels it: an acceleration of 3
    // on mass 2 is a force of 6, and 6 / 2 gives 3 again.
    case ForceMode::Acceleration: rb.applyCentralForce(ToBt(force * mass_)); break;
    case ForceMode::Impulse: rb.applyCentralImpulse(ToBt(force)); break;
    case ForceMode::VelocityChange:
        // applyCentralImpulse applies the linear factor itself but setLinearVelocity does not.
        // With a factor of (1, 0, 1), a change of (1, 5, 0) adds only (1, 0, 0).
        rb.setLinearVelocity(rb.getLinearVelocity() + ToBt(force) * rb.getLinearFactor());
        break;
    }
    rb.activate(true);
}

void RigidBody::AddTorque(glm::vec3 torque, ForceMode mode)
{
    if (kinematic_ || !entry_ || !entry_->rb || !UsableVector(torque, "torque")) return;
    btRigidBody& rb = *entry_->rb;
    switch (mode) {
    case ForceMode::Force: rb.applyTorque(ToBt(torque)); break;
    case ForceMode::Acceleration: rb.applyTorque(ToBt(torque * mass_)); break;
    case ForceMode::Impulse: rb.applyTorqueImpulse(ToBt(torque)); break;
    case ForceMode::VelocityChange:
        rb.setAngularVelocity(rb.getAngularVelocity() + ToBt(torque) * rb.getAngularFactor());
        break;
    }
    rb.activate(true);
}

void RigidBody::SetContinuousCollision(bool enabled)
{
    ccd_ = enabled;
    SettingsChanged();
}

void RigidBody::SetCcdMotionThreshold(float distance)
{
    if (!Usable(distance, "motion threshold")) return;
    ccdMotionThreshold_ = distance;
    SettingsChanged();
}

void RigidBody::SetCcdSweptSphereRadius(float radius)
{
    if (!Usable(radius, "swept sphere radius")) return;
    ccdSweptSphereRadius_ = radius;
    SettingsChanged();
}

void RigidBody::SetFreezePosition(glm::bvec3 frozen)
{
    freezePosition_ = frozen;
    SettingsChanged();
}

void RigidBody::SetFreezeRotation(glm::bvec3 frozen)
{
    freezeRotation_ = frozen;
    SettingsChanged();
}

void RigidBody::Sleep()
{
    if (kinematic_ || !entry_ || !entry_->rb) return;
    btRigidBody& rb = *entry_->rb;
    // Stopped before sleeping, so a later wake-up does not resume the old motion.
    rb.setLinearVelocity(btVector3(0, 0, 0));
    rb.setAngularVelocity(btVector3(0, 0, 0));
    rb.setActivationState(ISLAND_SLEEPING);
}

void RigidBody::WakeUp()
{
    if (entry_ && entry_->rb && !kinematic_) entry_->rb->activate(true);
}

bool RigidBody::IsSleeping() const { return !kinematic_ && entry_ && entry_->rb && !entry_->rb->isActive(); }

bool RigidBody::InWorld() const { return entry_ && entry_->rb; }

Collider* RigidBody::AttachedCollider() const
{
    return entry_ && entry_->collider ? entry_->collider->collider : nullptr;
}

void RigidBody::OnEnable()
{
    // In a scene without a PhysicsWorld the body stays unregistered and its setters only store
    // values.
    if (PhysicsWorld* world = GetScene().GetSystem<PhysicsWorld>()) world->impl_->AddBody(*this);
}

void RigidBody::OnDisable()
{
    if (world_) world_->RemoveBody(*this);
}

void RigidBody::SettingsChanged()
{
    if (world_) world_->ApplyBodySettings(*this);
}

void RigidBody::Describe(nlohmann::json& out) const
{
    const glm::vec3 v = Velocity();
    out["mass"] = mass_;
    out["drag"] = drag_;
    out["kinematic"] = kinematic_;
    out["useGravity"] = useGravity_;
    out["velocity"] = {v.x, v.y, v.z};
    out["sleeping"] = IsSleeping();
}

} // namespace Engine
