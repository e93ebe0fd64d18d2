#pragma once
// Internal to engine/physics: where colliders without a rigid body sit in the Bullet world. A
// static mesh gets a collision object of its own; static primitives that share a patch of the
// field and a surface become the children of one compound object, a batch, so the number of
// Bullet objects (and with it the step cost) grows with the field's area, not with the number of
// colliders on it. Statics are asleep to Bullet: their bounds change only when they are moved here.
#include <compare>
#include <cstddef>
#include <map>
#include <memory>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsEntries.h"

namespace Engine::detail {

// Static primitives of one patch and surface, as one compound object.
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
    std::size_t index = 0; // in StaticColliders::batches_
    std::unique_ptr<btCompoundShape> shape;
    std::unique_ptr<btCollisionObject> object;
    std::vector<ColliderEntry*> children; // by child index of `shape`
    bool inWorld = false;
};

class StaticColliders {
public:
    explicit StaticColliders(btDiscreteDynamicsWorld& world);
    StaticColliders(const StaticColliders&) = delete;
    StaticColliders& operator=(const StaticColliders&) = delete;

    // Places an entry with a shape: a mesh as its own object, a convex primitive in a batch.
    void AddStaticObject(ColliderEntry& entry);
    void AddToBatch(ColliderEntry& entry);
    // Takes the entry out of the world, if it was placed; bodies resting on it wake up.
    void RemoveStatic(ColliderEntry& entry);
    // A placed entry takes its object's pose now (a batch child may change batches).
    void Move(ColliderEntry& entry);
    // A body resting on a static that moves or goes away must not stay asleep in the air.
    void WakeBodiesTouching(const btCollisionObject& object);
    // Drops every batch; only once every entry has been removed.
    void Clear();

    static bool IsPlacedStatic(const ColliderEntry& entry);
    // The collider a Bullet object (and, for a batch, its child) stands for, or nullptr.
    static ColliderEntry* Resolve(const btCollisionObject* object, int childIndex);

private:
    void RemoveFromBatch(ColliderEntry& entry);
    StaticBatch& BatchFor(const StaticBatch::Key& key);
    void DestroyBatch(StaticBatch& batch);

    btDiscreteDynamicsWorld& world_;
    std::vector<std::unique_ptr<StaticBatch>> batches_;
    std::map<StaticBatch::Key, std::vector<StaticBatch*>> batchesByKey_;
};

} // namespace Engine::detail
