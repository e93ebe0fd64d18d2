#pragma once
// Internal to engine/physics: what the world keeps of each registered collider and rigid body.
// Brings in Bullet, so only the physics sources include it.
#include <cstddef>
#include <cstdint>
#include <memory>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Engine {

class Collider;
class PhysicsMesh;
class RigidBody;

namespace detail {

struct BodyEntry;
struct StaticBatch;

// Broadphase groups: static colliders never pair with each other, and kinematic solids do not
// pair with static solids (neither can move the other, and no callback is due for them).
inline constexpr int kDynamicGroup = 1;
inline constexpr int kKinematicGroup = 2;
inline constexpr int kStaticGroup = 4;
inline constexpr int kStaticTriggerGroup = 8;
inline constexpr int kAllGroups = kDynamicGroup | kKinematicGroup | kStaticGroup | kStaticTriggerGroup;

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

// The broadphase group of the entry's collision object, and the groups it pairs with.
void FilterFor(const ColliderEntry& entry, int& group, int& mask);
// The collider moves with a rigid body that is in the world.
bool HasBody(const ColliderEntry& entry);
// ... and that body is not kinematic.
bool IsDynamic(const ColliderEntry& entry);

} // namespace detail
} // namespace Engine
