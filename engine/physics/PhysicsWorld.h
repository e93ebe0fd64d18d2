#pragma once
// The scene's rigid-body world (add with scene.AddSystem<PhysicsWorld>(scene)). Colliders and
// rigid bodies of the scene join it when enabled, also those created before the world.
//
// FixedStep runs at stage 2 of the frame, once per fixed step of 0.02 s scaled time, after the
// components' physics ticks. One step, in order:
//   1. kinematic bodies take their transforms' poses; dynamic bodies moved by game code since the
//      last step are moved there; static colliders that just entered take their poses;
//   2. one simulation step of exactly the fixed delta (forces added since the last step change
//      velocities by F * dt / m in it);
//   3. dynamic bodies write their poses back to their transforms;
//   4. contacts that started in this step are reported to both objects, each once per contact
//      start, sorted by collider creation order: OnCollisionEnter when two solid colliders touch
//      and at least one of them is a dynamic body; OnTriggerEnter when a trigger touches a collider
//      and at least one side has a rigid body. A dynamic body also finds every trigger it passed
//      through during the step, however fast it went. A pair that stays touching is not reported
//      again until it has separated.
#include <cstddef>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/physics/RaycastHit.h"

namespace Engine {

class Collider;
class PhysicsWorldImpl;
class Scene;

class PhysicsWorld final : public EngineSystem {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void FixedStep(float fixedDelta) override;
    void Shutdown() override;

    glm::vec3 Gravity() const;
    void SetGravity(glm::vec3 gravity); // (0, -9.81, 0) by default

    // Colliders touching or inside the sphere, triggers included, each once, in creation order.
    // Colliders created this frame are found where their objects are now.
    std::vector<Collider*> OverlapSphere(glm::vec3 centre, float radius);
    void OverlapSphere(glm::vec3 centre, float radius, std::vector<Collider*>& out);

    // First collider hit along the ray within maxDistance; triggers only if asked.
    bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, RaycastHit& hit, bool hitTriggers = false);

    // Re-reads the pose of every static collider (slow for a large field; see Collider.h).
    void SyncStaticColliders();

    std::size_t ColliderCount() const; // colliders in the world, static and on bodies
    std::size_t BodyCount() const;     // rigid bodies in the world

private:
    friend class Collider;
    friend class RigidBody;

    std::unique_ptr<PhysicsWorldImpl> impl_;
};

} // namespace Engine
