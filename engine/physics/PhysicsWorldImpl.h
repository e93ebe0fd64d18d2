#pragma once
// Internal to engine/physics: the Bullet side of PhysicsWorld. Only the physics sources include
// this header; nothing outside the folder may (it brings in Bullet). It owns the Bullet world and
// the registry of colliders and bodies; the shapes, the static placement, the contact report and
// the queries are its parts.
#include <cstddef>
#include <memory>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <glm/vec3.hpp>

#include "engine/physics/ColliderShapes.h"
#include "engine/physics/ContactReport.h"
#include "engine/physics/PhysicsEntries.h"
#include "engine/physics/PhysicsQueries.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/StaticColliders.h"

namespace Engine {

class Collider;
class RigidBody;
class Scene;

class PhysicsWorldImpl {
public:
    explicit PhysicsWorldImpl(Scene& scene);
    ~PhysicsWorldImpl();
    PhysicsWorldImpl(const PhysicsWorldImpl&) = delete;
    PhysicsWorldImpl& operator=(const PhysicsWorldImpl&) = delete;

    void AdoptSceneComponents();
    void Clear();

    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void RebuildCollider(Collider& collider);
    void ApplyMaterial(Collider& collider);
    void SyncStatic(Collider& collider);
    void SyncAllStatics();

    void AddBody(RigidBody& body);
    void RemoveBody(RigidBody& body);
    void RebuildBody(RigidBody& body);
    void ApplyBodySettings(RigidBody& body);

    void Step(float dt);

    glm::vec3 Gravity() const;
    void SetGravity(glm::vec3 gravity);
    void OverlapSphere(glm::vec3 centre, float radius, std::vector<Collider*>& out);
    bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, RaycastHit& hit, bool hitTriggers);

    std::size_t ColliderCount() const { return colliders_.size(); }
    std::size_t BodyCount() const;

private:
    // Collision objects and rigid bodies.
    void MakeStatic(detail::ColliderEntry& entry);
    void AttachToBody(detail::BodyEntry& body, detail::ColliderEntry& collider);
    void BuildRigidBody(detail::BodyEntry& body);
    void DestroyRigidBody(detail::BodyEntry& body);
    void AttachFreeColliderTo(detail::BodyEntry& body);
    detail::BodyEntry* RegisteredBodyOn(const Collider& collider) const;
    static btCollisionObject* ObjectOf(const detail::ColliderEntry& entry);

    // The step.
    void RefreshFreshStatics();
    void SyncBodiesBeforeStep();
    void WriteBackBodies();

    Scene& scene_;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    detail::ColliderShapes shapes_;
    detail::StaticColliders statics_;
    detail::ContactReport contacts_;
    detail::PhysicsQueries queries_;

    std::vector<std::unique_ptr<detail::ColliderEntry>> colliders_;
    std::vector<std::unique_ptr<detail::BodyEntry>> bodies_;
    std::vector<detail::ColliderEntry*> fresh_;
    float stepDelta_;
};

} // namespace Engine
