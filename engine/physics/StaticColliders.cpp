/*
 * Places colliders that have no body into the Bullet world, either as an object of their own or as
 * a child of a shared compound batch. An entry records its place in staticObject or batch; with
 * neither set it is not placed. Batches are found by field cell, trigger flag and surface, are
 * created on demand and are destroyed with their last child. A child's index in the compound must
 * equal its position in the batch's children list, because Resolve turns Bullet's child index back
 * into a collider through that list. Removing or moving a static also wakes the dynamic bodies
 * paired with it.
 */
#include "engine/physics/StaticColliders.h"

#include <cmath>

#include "engine/physics/BulletSupport.h"
#include "engine/physics/Collider.h"

namespace Engine::detail {
namespace {

constexpr float kBatchCell = 256.0f; // edge of the field patch one static batch covers
constexpr std::size_t kBatchChildren = 256;
constexpr int kBatchTag = 1; // user index of a batch's collision object

// floor, not a plain cast, which rounds towards zero: -10 / 256 must give cell -1, while a cast
// would give 0 and merge the cells on both sides of the origin. 300 gives cell 1.
int Cell(btScalar coordinate) { return static_cast<int>(std::floor(coordinate / kBatchCell)); }

} // namespace

StaticColliders::StaticColliders(btDiscreteDynamicsWorld& world) : world_(world) {}

bool StaticColliders::IsPlacedStatic(const ColliderEntry& entry) { return entry.staticObject || entry.batch; }

ColliderEntry* StaticColliders::Resolve(const btCollisionObject* object, int childIndex)
{
    void* owner = object->getUserPointer();
    if (!owner) return nullptr;
    // The user pointer is a ColliderEntry or a StaticBatch, and only the tag tells which, so every
    // batch object must carry it before anything resolves it.
    if (object->getUserIndex() != kBatchTag) return static_cast<ColliderEntry*>(owner);
    const auto& children = static_cast<StaticBatch*>(owner)->children;
    return childIndex >= 0 && static_cast<std::size_t>(childIndex) < children.size()
               ? children[static_cast<std::size_t>(childIndex)]
               : nullptr;
}

void StaticColliders::AddStaticObject(ColliderEntry& entry)
{
    const Collider& c = *entry.collider;
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(entry.shape);
    object->setWorldTransform(PoseOf(c.Object()));
    object->setUserPointer(&entry);
    object->setRestitution(c.Material().bounciness);
    object->setFriction(c.Material().friction);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (c.IsTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (entry.meshKey) {
        flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
        // Only touching points push: a ball's not-yet-touching points on the next triangle's
        // edge, once smoothed, would otherwise lift a spinning ball off the field.
        object->setContactProcessingThreshold(0);
    }
    object->setCollisionFlags(flags);
    object->forceActivationState(ISLAND_SLEEPING); // keeps it out of the per-step bounds update
    int group = 0, mask = 0;
    FilterFor(entry, group, mask);
    world_.addCollisionObject(object.get(), group, mask);
    // Bullet keeps the raw pointer; handing over the unique_ptr leaves the object's address
    // unchanged.
    entry.staticObject = std::move(object);
}

StaticBatch& StaticColliders::BatchFor(const StaticBatch::Key& key)
{
    auto& list = batchesByKey_[key];
    // Only the newest batch of a key is tried. The 257th child opens a second batch, and a gap
    // that later appears in the first is not refilled while the second exists.
    if (!list.empty() && list.back()->children.size() < kBatchChildren) return *list.back();
    auto owned = std::make_unique<StaticBatch>();
    StaticBatch& batch = *owned;
    batch.key = key;
    batch.index = batches_.size();
    batch.shape = std::make_unique<btCompoundShape>(true, 16);
    batch.object = std::make_unique<btCollisionObject>();
    batch.object->setCollisionShape(batch.shape.get());
    batch.object->setUserPointer(&batch);
    batch.object->setUserIndex(kBatchTag);
    // One object has one restitution and friction for all its children, which is why both are part
    // of the key.
    batch.object->setRestitution(key.bounciness);
    batch.object->setFriction(key.friction);
    batch.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                    (key.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    batch.object->forceActivationState(ISLAND_SLEEPING);
    batches_.push_back(std::move(owned));
    list.push_back(&batch);
    return batch;
}

void StaticColliders::AddToBatch(ColliderEntry& entry)
{
    const Collider& c = *entry.collider;
    // The batch object keeps its identity transform, so a child's pose in the compound is its
    // world pose.
    const btTransform pose = PoseOf(c.Object()) * entry.sweepOffset;
    // The cell follows from the origin alone; a large primitive may reach into neighbouring cells,
    // and height plays no part.
    const StaticBatch::Key key{Cell(pose.getOrigin().x()), Cell(pose.getOrigin().z()), c.IsTrigger(),
                               c.Material().bounciness, c.Material().friction};
    StaticBatch& batch = BatchFor(key);
    batch.shape->addChildShape(pose, entry.primitive.get());
    entry.batch = &batch;
    entry.childIndex = static_cast<int>(batch.children.size());
    batch.children.push_back(&entry);
    if (batch.inWorld) {
        world_.updateSingleAabb(batch.object.get());
        return;
    }
    // A new batch enters the world only now, with its first child in place, so its bounds are not
    // those of an empty compound.
    world_.addCollisionObject(batch.object.get(), key.trigger ? kStaticTriggerGroup : kStaticGroup,
                              kDynamicGroup | kKinematicGroup);
    batch.inWorld = true;
}

void StaticColliders::RemoveFromBatch(ColliderEntry& entry)
{
    StaticBatch& batch = *entry.batch;
    const auto index = static_cast<std::size_t>(entry.childIndex);
    // The compound moves its last child into the gap; the children list does the same.
    batch.shape->removeChildShapeByIndex(entry.childIndex);
    // Removing B from [A, B, C, D] leaves [A, D, C], and D's childIndex becomes 1. If the entry is
    // itself the last child, the next line writes to the entry being removed, so its childIndex
    // must be reset to -1 after that.
    batch.children[index] = batch.children.back();
    batch.children[index]->childIndex = entry.childIndex;
    batch.children.pop_back();
    entry.batch = nullptr;
    entry.childIndex = -1;
    // Has to come before DestroyBatch, which takes the object and its pairs out of the world. The
    // pairs belong to the whole batch, so bodies near its other children wake as well.
    WakeBodiesTouching(*batch.object);
    if (batch.children.empty()) {
        DestroyBatch(batch);
        return;
    }
    // Removing a child does not shrink the compound's bounds by itself.
    batch.shape->recalculateLocalAabb();
    world_.updateSingleAabb(batch.object.get());
    // Contacts of the batch are rebuilt, so none keeps pointing at a moved child index.
    world_.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(batch.object->getBroadphaseHandle(),
                                                                           world_.getDispatcher());
}

void StaticColliders::DestroyBatch(StaticBatch& batch)
{
    if (batch.inWorld) world_.removeCollisionObject(batch.object.get());
    // The map entry goes first, as both lookups need batch.key and the batch dies with pop_back
    // below.
    std::erase(batchesByKey_[batch.key], &batch);
    if (batchesByKey_[batch.key].empty()) batchesByKey_.erase(batch.key);
    const std::size_t index = batch.index;
    if (index + 1 != batches_.size()) {
        // The last batch fills the gap and takes over its index: destroying 1 of four batches
        // moves batch 3 to index 1.
        std::swap(batches_[index], batches_.back());
        batches_[index]->index = index;
    }
    batches_.pop_back(); // batch is gone from here on
}

// Only bodies pair with statics, so the pair list is short.
void StaticColliders::WakeBodiesTouching(const btCollisionObject& object)
{
    const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    // Without a broadphase handle the object is not in the world and has no pairs.
    if (!proxy) return;
    btBroadphasePairArray& pairs = world_.getBroadphase()->getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        const btBroadphasePair& pair = pairs[i];
        // The object may be on either side of a pair.
        const btBroadphaseProxy* other = pair.m_pProxy0 == proxy   ? pair.m_pProxy1
                                         : pair.m_pProxy1 == proxy ? pair.m_pProxy0
                                                                   : nullptr;
        if (!other) continue;
        auto* body = static_cast<btCollisionObject*>(other->m_clientObject);
        if (!body->isStaticOrKinematicObject()) body->activate(true);
    }
}

void StaticColliders::RemoveStatic(ColliderEntry& entry)
{
    if (entry.batch) RemoveFromBatch(entry);
    if (!entry.staticObject) return;
    // Woken first, because removing the object also removes the pairs that name these bodies.
    WakeBodiesTouching(*entry.staticObject);
    world_.removeCollisionObject(entry.staticObject.get());
    entry.staticObject.reset();
}

void StaticColliders::Move(ColliderEntry& entry)
{
    const Collider& collider = *entry.collider;
    if (entry.staticObject) {
        entry.staticObject->setWorldTransform(PoseOf(collider.Object()));
        world_.updateSingleAabb(entry.staticObject.get());
        WakeBodiesTouching(*entry.staticObject);
        return;
    }
    // The entry must be placed: without a staticObject it is taken to have a batch.
    StaticBatch& batch = *entry.batch;
    const btTransform pose = PoseOf(collider.Object()) * entry.sweepOffset;
    // Moving from x = 250 to x = 260 goes from cell 0 to cell 1 and so to another batch. Only
    // cells are compared; a changed material or trigger flag does not rebatch the entry here.
    if (Cell(pose.getOrigin().x()) != batch.key.cellX || Cell(pose.getOrigin().z()) != batch.key.cellZ) {
        // This may destroy the batch, so the reference must not be used afterwards.
        RemoveFromBatch(entry);
        AddToBatch(entry);
        return;
    }
    batch.shape->updateChildTransform(entry.childIndex, pose, true);
    world_.updateSingleAabb(batch.object.get());
    WakeBodiesTouching(*batch.object);
}

void StaticColliders::Clear()
{
    // Nothing is taken out of the Bullet world here; DestroyBatch has done that for each batch
    // that lost its last child.
    batchesByKey_.clear();
    batches_.clear();
}

} // namespace Engine::detail
