#pragma once
// Internal to engine/physics: the Bullet side of PhysicsWorld. Only the physics sources include
// this header; nothing outside the folder may (it brings in Bullet).
#include <compare>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Contact.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/RaycastHit.h"

namespace Engine {

class Collider;
class RigidBody;
class Scene;

namespace detail {

struct BodyEntry;
struct StaticBatch;

// One registered collider: its Bullet shape, and its own collision object when it is static.
struct ColliderEntry {
    Collider* collider = nullptr;
    std::uint64_t serial = 0;
    std::size_t index = 0;                        // in PhysicsWorldImpl::colliders_
    std::unique_ptr<btCollisionShape> primitive;  // sphere, box, capsule or scaled mesh
    std::unique_ptr<btCompoundShape> offsetShape; // wraps the primitive when the centre is not 0
    btCollisionShape* shape = nullptr;            // what a collision object uses; null: no geometry
    btConvexShape* sweepShape = nullptr;          // convex primitive for swept trigger tests
    btTransform sweepOffset = btTransform::getIdentity();
    const PhysicsMesh* meshKey = nullptr; // cached mesh shape in use
    glm::vec3 builtScale{1.0f};
    float innerRadius = 0.0f;                        // smallest half size (continuous collision)
    std::unique_ptr<btCollisionObject> staticObject; // a static mesh: its own object
    StaticBatch* batch = nullptr;                    // a static primitive: a child of a batch
    int childIndex = -1;
    BodyEntry* body = nullptr;
    bool fresh = false; // static that has not had its first step yet
};

struct BodyEntry {
    RigidBody* component = nullptr;
    std::size_t index = 0; // in PhysicsWorldImpl::bodies_
    ColliderEntry* collider = nullptr;
    std::unique_ptr<btRigidBody> rb;
    glm::vec3 lastPosition{0.0f}; // the transform as the last step left it
    glm::quat lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
    btTransform stepStart = btTransform::getIdentity();
    glm::vec3 stepStartVelocity{0.0f};
};

// Static primitives that share a patch of the field and a surface, as one compound object: the
// number of Bullet objects (and with it the step cost) grows with the field's area, not with the
// number of colliders on it.
struct StaticBatch {
    struct Key {
        int cellX = 0;
        int cellZ = 0;
        bool trigger = false;
        float bounciness = 0.0f;
        float friction = 0.0f;
        auto operator<=>(const Key&) const = default;
    };
    Key key;
    std::size_t index = 0; // in PhysicsWorldImpl::batches_
    std::unique_ptr<btCompoundShape> shape;
    std::unique_ptr<btCollisionObject> object;
    std::vector<ColliderEntry*> children; // by child index of `shape`
    bool inWorld = false;
};

} // namespace detail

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
    float StepDelta() const { return stepDelta_; }

private:
    struct CachedMesh;
    struct Touch {
        std::pair<std::uint64_t, std::uint64_t> key;
        Collider* a = nullptr;
        Collider* b = nullptr;
        bool trigger = false;
        bool swept = false; // found by the swept trigger test
        glm::vec3 point{0.0f};
        glm::vec3 normalOnA{0.0f, 1.0f, 0.0f}; // from b towards a
        glm::vec3 velocityA{0.0f};
        glm::vec3 velocityB{0.0f};
    };

    // Building shapes and collision objects.
    bool BuildShape(detail::ColliderEntry& entry);
    void ReleaseShape(detail::ColliderEntry& entry);
    btCollisionShape* MeshShape(const std::shared_ptr<const PhysicsMesh>& mesh, const PhysicsMesh*& key);
    void ReleaseMesh(const PhysicsMesh* key);
    void MakeStatic(detail::ColliderEntry& entry);
    void AddStaticObject(detail::ColliderEntry& entry);
    void AddToBatch(detail::ColliderEntry& entry);
    void RemoveFromBatch(detail::ColliderEntry& entry);
    detail::StaticBatch& BatchFor(const detail::StaticBatch::Key& key);
    void DestroyBatch(detail::StaticBatch& batch);
    void RemoveStatic(detail::ColliderEntry& entry);
    void WakeBodiesTouching(const btCollisionObject& object);
    static bool IsPlacedStatic(const detail::ColliderEntry& entry);
    static detail::ColliderEntry* Resolve(const btCollisionObject* object, int childIndex);
    void AttachToBody(detail::BodyEntry& body, detail::ColliderEntry& collider);
    void BuildRigidBody(detail::BodyEntry& body);
    void DestroyRigidBody(detail::BodyEntry& body);
    void AttachFreeColliderTo(detail::BodyEntry& body);
    detail::BodyEntry* RegisteredBodyOn(const Collider& collider) const;
    static btCollisionObject* ObjectOf(const detail::ColliderEntry& entry);
    static bool IsDynamic(const detail::ColliderEntry& entry);
    static bool HasBody(const detail::ColliderEntry& entry);
    void FilterFor(const detail::ColliderEntry& entry, int& group, int& mask) const;

    // The step.
    void RefreshFreshStatics();
    void SyncBodiesBeforeStep();
    void WriteBackBodies();
    void GatherTouches();
    void SweepTriggers();
    void AddTouch(detail::ColliderEntry& a, detail::ColliderEntry& b, const btManifoldPoint* point);
    bool Reportable(const detail::ColliderEntry& a, const detail::ColliderEntry& b) const;
    void ReportStartedTouches();
    void Dispatch(const Touch& touch);
    void ForgetTouches(std::uint64_t serial);

    Scene& scene_;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btSphereShape> querySphere_;
    std::unique_ptr<btCollisionObject> queryObject_;

    std::vector<std::unique_ptr<detail::ColliderEntry>> colliders_;
    std::vector<std::unique_ptr<detail::BodyEntry>> bodies_;
    std::vector<detail::ColliderEntry*> fresh_;
    std::unordered_map<const PhysicsMesh*, std::unique_ptr<CachedMesh>> meshes_;
    std::vector<std::unique_ptr<detail::StaticBatch>> batches_;
    std::map<detail::StaticBatch::Key, std::vector<detail::StaticBatch*>> batchesByKey_;

    std::vector<Touch> touches_;                                    // this step, sorted by key
    std::vector<std::pair<std::uint64_t, std::uint64_t>> touching_; // last step's keys, sorted
    std::vector<std::pair<std::uint64_t, std::uint64_t>> nextTouching_;
    std::vector<Touch> started_;
    std::vector<detail::ColliderEntry*> sweepHits_;
    float stepDelta_;
};

} // namespace Engine
