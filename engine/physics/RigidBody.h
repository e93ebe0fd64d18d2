#pragma once
// A rigid body moved by the physics world, together with the collider on the same object.
//
// Dynamic: gravity, forces and contacts move it; each physics step writes its pose to the
// object's transform. Setting the transform of a dynamic body from game code moves (teleports)
// the body there at the next physics step, keeping its velocity.
// Kinematic: it follows its transform (set by game code) at each physics step, pushes dynamic
// bodies, never falls and reports zero velocity. Switching to dynamic starts it at rest where it
// is; switching to kinematic keeps it where it is.
//
// Drag: each physics step of dt scales the velocity by 1 / (1 + drag * dt), after the step's
// forces; angular drag does the same to the angular velocity.
#include <string_view>

#include <glm/vec3.hpp>
#include <glm/vector_relational.hpp>

#include "engine/core/Component.h"

namespace Engine {

class Collider;
class PhysicsWorldImpl;
namespace detail {
struct BodyEntry;
}

enum class ForceMode {
    Force,          // over the next physics step: dv = F * dt / m
    Acceleration,   // over the next physics step, mass ignored: dv = a * dt
    Impulse,        // at once: dv = J / m
    VelocityChange, // at once, mass ignored: dv = v
};

class RigidBody final : public Component {
public:
    RigidBody() = default;
    ~RigidBody() override;

    float Mass() const { return mass_; }
    void SetMass(float mass); // > 0; other values are logged and ignored
    float Drag() const { return drag_; }
    void SetDrag(float drag);
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);

    bool IsKinematic() const { return kinematic_; }
    void SetKinematic(bool kinematic);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity);

    // World units per second; zero for a kinematic body. Setting either on a kinematic body
    // does nothing.
    glm::vec3 Velocity() const;
    void SetVelocity(glm::vec3 velocity);
    glm::vec3 AngularVelocity() const; // radians per second
    void SetAngularVelocity(glm::vec3 velocity);

    // No effect on a kinematic body or a body not in a physics world.
    void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);

    // Continuous collision: a fast body is swept against solid colliders so it cannot tunnel
    // through them. On by default the thresholds come from the collider's size; set them to
    // tune (motion per step above which the sweep runs, radius of the swept sphere).
    bool ContinuousCollision() const { return ccd_; }
    void SetContinuousCollision(bool enabled);
    void SetCcdMotionThreshold(float distance);
    void SetCcdSweptSphereRadius(float radius);
    float CcdMotionThreshold() const { return ccdMotionThreshold_; }     // 0: from the collider
    float CcdSweptSphereRadius() const { return ccdSweptSphereRadius_; } // 0: from the collider

    // Locks movement (world axes) or turning (world axes) of a dynamic body.
    glm::bvec3 FreezePosition() const { return freezePosition_; }
    void SetFreezePosition(glm::bvec3 frozen);
    glm::bvec3 FreezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(glm::bvec3 frozen);

    // A sleeping body is left out of the simulation until something touches it, a force or a
    // velocity is applied, or WakeUp is called. Sleep stops it.
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    bool InWorld() const;               // has a collider and takes part in a physics world
    Collider* AttachedCollider() const; // the collider that gives the body its shape

    // Creation hooks: the body enters the scene's physics world when enabled and leaves it when
    // disabled or destroyed (its collider becomes static).
    void OnEnable() override;
    void OnDisable() override;
    std::string_view TypeName() const override { return "RigidBody"; }
    void Describe(nlohmann::json& out) const override;

private:
    friend class PhysicsWorldImpl;
    void SettingsChanged();

    PhysicsWorldImpl* world_ = nullptr;
    detail::BodyEntry* entry_ = nullptr;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool kinematic_ = false;
    bool useGravity_ = true;
    bool ccd_ = false;
    float ccdMotionThreshold_ = 0.0f;
    float ccdSweptSphereRadius_ = 0.0f;
    glm::bvec3 freezePosition_{false};
    glm::bvec3 freezeRotation_{false};
    glm::vec3 velocity_{0.0f}; // kept while the body is out of the world
    glm::vec3 angularVelocity_{0.0f};
};

} // namespace Engine
