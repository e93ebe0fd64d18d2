#include "engine/physics/PhysicsWorldImpl.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace Engine {

using detail::BodyEntry;
using detail::ColliderEntry;
using detail::StaticBatch;

namespace {

// Broadphase groups: static colliders never pair with each other, and kinematic solids do not
// pair with static solids (neither can move the other, and no callback is due for them).
constexpr int kDynamicGroup = 1;
constexpr int kKinematicGroup = 2;
constexpr int kStaticGroup = 4;
constexpr int kStaticTriggerGroup = 8;
constexpr int kAllGroups = kDynamicGroup | kKinematicGroup | kStaticGroup | kStaticTriggerGroup;

constexpr float kSleepSpeed = 0.1f; // below this (linear and angular) for 2 s a body sleeps
constexpr float kBoxMargin = 0.04f;
constexpr float kBatchCell = 256.0f; // edge of the field patch one static batch covers
constexpr std::size_t kBatchChildren = 256;
constexpr int kBatchTag = 1; // user index of a batch's collision object

btVector3 ToBt(glm::vec3 v) { return {v.x, v.y, v.z}; }
glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
glm::quat ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

btTransform PoseOf(const SceneObject& object)
{
    const Transform& t = object.GetTransform();
    return btTransform(ToBt(t.Rotation()), ToBt(t.Position()));
}

bool Finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
float MaxComponent(glm::vec3 v) { return std::max(v.x, std::max(v.y, v.z)); }
float MinComponent(glm::vec3 v) { return std::min(v.x, std::min(v.y, v.z)); }

// Each side's value counts half, like the usual game-engine default.
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b)
{
    return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b)
{
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}

bool IsTriangle(const btCollisionObjectWrapper* w)
{
    return w->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE;
}

// Contacts with a mesh's inner edges take the neighbouring faces' normal, so a rolling ball
// does not hop at every triangle seam.
bool SmoothMeshEdges(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int partId0, int index0,
                     const btCollisionObjectWrapper* w1, int partId1, int index1)
{
    if (IsTriangle(w1))
        btAdjustInternalEdgeContacts(cp, w1, w0, partId1, index1);
    else if (IsTriangle(w0))
        btAdjustInternalEdgeContacts(cp, w0, w1, partId0, index0);
    return true;
}

void InstallContactRules()
{
    gCalculateCombinedRestitutionCallback = &AverageRestitution;
    gCalculateCombinedFrictionCallback = &AverageFriction;
    gContactAddedCallback = &SmoothMeshEdges;
}

// Per-step velocity factor 1 / (1 + drag * dt) expressed as Bullet damping, which scales the
// velocity by (1 - damping)^dt each step.
btScalar StepDamping(float drag, float dt)
{
    if (!(drag > 0.0f) || !(dt > 0.0f)) return 0;
    const double kept = std::pow(1.0 + static_cast<double>(drag) * dt, -1.0 / dt);
    return static_cast<btScalar>(std::clamp(1.0 - kept, 0.0, 1.0));
}

btVector3 Factors(glm::bvec3 frozen)
{
    return {frozen.x ? 0.0f : 1.0f, frozen.y ? 0.0f : 1.0f, frozen.z ? 0.0f : 1.0f};
}

btVector3 Inertia(btCollisionShape& shape, float mass)
{
    btVector3 inertia(0, 0, 0);
    if (shape.isConvex() || shape.isCompound()) {
        shape.calculateLocalInertia(mass, inertia);
        return inertia;
    }
    // A moving mesh: the inertia of its bounding box.
    btVector3 lo, hi;
    shape.getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 e = hi - lo;
    const btScalar k = mass / btScalar(12);
    return {k * (e.y() * e.y() + e.z() * e.z()), k * (e.x() * e.x() + e.z() * e.z()),
            k * (e.x() * e.x() + e.y() * e.y())};
}

bool IsTriggerObject(const btCollisionObject* o)
{
    return (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

// Every trigger a moving body's shape passes on its way through one step.
struct TriggerSweep final : btCollisionWorld::ConvexResultCallback {
    const btCollisionObject* self = nullptr;
    bool selfIsTrigger = false;
    std::vector<ColliderEntry*>* hits = nullptr;
    ColliderEntry* (*resolve)(const btCollisionObject*, int) = nullptr;

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        if (!ConvexResultCallback::needsCollision(proxy)) return false;
        const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (other == self || !other->getUserPointer()) return false;
        return selfIsTrigger || IsTriggerObject(other);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override
    {
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        ColliderEntry* entry = resolve(result.m_hitCollisionObject, child);
        if (entry && std::find(hits->begin(), hits->end(), entry) == hits->end()) hits->push_back(entry);
        return m_closestHitFraction; // keep the whole path: every trigger on it counts
    }
};

struct OverlapCollector final : btCollisionWorld::ContactResultCallback {
    std::vector<ColliderEntry*>* hits = nullptr;
    ColliderEntry* (*resolve)(const btCollisionObject*, int) = nullptr;

    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override
    {
        if (ColliderEntry* e = resolve(w0->getCollisionObject(), index0)) hits->push_back(e);
        if (ColliderEntry* e = resolve(w1->getCollisionObject(), index1)) hits->push_back(e);
        return 0;
    }
};

struct ClosestHit final : btCollisionWorld::ClosestRayResultCallback {
    ClosestHit(const btVector3& from, const btVector3& to, bool triggers)
        : ClosestRayResultCallback(from, to), hitTriggers(triggers)
    {}
    bool hitTriggers;
    int hitChild = -1;

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
        const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return other->getUserPointer() && (hitTriggers || !IsTriggerObject(other));
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override
    {
        hitChild = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }
};

int Cell(btScalar coordinate) { return static_cast<int>(std::floor(coordinate / kBatchCell)); }

} // namespace

// One mesh's Bullet data, shared by every collider that uses the mesh.
struct PhysicsWorldImpl::CachedMesh {
    std::shared_ptr<const PhysicsMesh> mesh; // keeps the vertex and index memory alive
    std::unique_ptr<btTriangleIndexVertexArray> arrays;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
    std::unique_ptr<btTriangleInfoMap> edges;
    int users = 0;
};

PhysicsWorldImpl::PhysicsWorldImpl(Scene& scene) : scene_(scene), stepDelta_(GameTime::kFixedDelta)
{
    InstallContactRules();
    configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get());
    world_->setGravity(btVector3(0, btScalar(-9.81), 0));
    // Only moving objects get their bounds recomputed each step; statics are updated when synced.
    world_->setForceUpdateAllAabbs(false);
    querySphere_ = std::make_unique<btSphereShape>(btScalar(1));
    queryObject_ = std::make_unique<btCollisionObject>();
    queryObject_->setCollisionShape(querySphere_.get());
}

PhysicsWorldImpl::~PhysicsWorldImpl() { Clear(); }

void PhysicsWorldImpl::AdoptSceneComponents()
{
    for (Collider* c : scene_.FindObjectsOfType<Collider>())
        if (c->IsActiveAndEnabled()) AddCollider(*c);
    for (RigidBody* b : scene_.FindObjectsOfType<RigidBody>())
        if (b->IsActiveAndEnabled()) AddBody(*b);
}

void PhysicsWorldImpl::Clear()
{
    for (auto& body : bodies_) {
        DestroyRigidBody(*body);
        body->component->world_ = nullptr;
        body->component->entry_ = nullptr;
    }
    bodies_.clear();
    for (auto& entry : colliders_) {
        RemoveStatic(*entry);
        ReleaseShape(*entry);
        entry->collider->world_ = nullptr;
        entry->collider->entry_ = nullptr;
    }
    colliders_.clear();
    batchesByKey_.clear();
    batches_.clear();
    fresh_.clear();
    meshes_.clear();
    touching_.clear();
    touches_.clear();
}

// ---- Shapes ----------------------------------------------------------------------------------

bool PhysicsWorldImpl::BuildShape(ColliderEntry& entry)
{
    const Collider& c = *entry.collider;
    const ColliderShape s = c.Shape();
    const glm::vec3 rawScale = c.Object().GetTransform().LossyScale();
    const glm::vec3 scale = glm::abs(rawScale);
    entry.builtScale = rawScale;
    bool convex = true;

    switch (s.kind) {
    case ColliderShape::Kind::Sphere: {
        const float r = s.radius * MaxComponent(scale);
        if (r > 0.0f && std::isfinite(r)) {
            entry.primitive = std::make_unique<btSphereShape>(r);
            entry.innerRadius = r;
        }
        break;
    }
    case ColliderShape::Kind::Box: {
        const glm::vec3 half = s.size * 0.5f * scale;
        if (MinComponent(half) > 0.0f && Finite(half)) {
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            box->setMargin(std::min(kBoxMargin, 0.5f * MinComponent(half))); // thin boxes stay thin
            entry.primitive = std::move(box);
            entry.innerRadius = MinComponent(half);
        }
        break;
    }
    case ColliderShape::Kind::Capsule: {
        const int axis = std::clamp(s.axis, 0, 2);
        const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
        const float r = s.radius * across;
        const float straight = std::max(0.0f, s.height * scale[axis] - 2.0f * r);
        if (r > 0.0f && std::isfinite(r) && std::isfinite(straight)) {
            if (axis == 0)
                entry.primitive = std::make_unique<btCapsuleShapeX>(r, straight);
            else if (axis == 2)
                entry.primitive = std::make_unique<btCapsuleShapeZ>(r, straight);
            else
                entry.primitive = std::make_unique<btCapsuleShape>(r, straight);
            entry.innerRadius = r;
        }
        break;
    }
    case ColliderShape::Kind::Mesh:
        convex = false;
        if (s.mesh && !s.mesh->Empty() && MinComponent(scale) > 0.0f) {
            btCollisionShape* base = MeshShape(s.mesh, entry.meshKey);
            entry.primitive =
                std::make_unique<btScaledBvhTriangleMeshShape>(static_cast<btBvhTriangleMeshShape*>(base), ToBt(scale));
        }
        break;
    }

    if (!entry.primitive) {
        // A mesh collider waiting for its mesh, or holding a malformed one (logged when made),
        // is quietly empty.
        const bool meshPending = s.kind == ColliderShape::Kind::Mesh && (!s.mesh || s.mesh->Empty());
        if (!meshPending)
            Log::Warning(c.Object().Name() + ": " + std::string(c.TypeName()) +
                         " has no usable size; it collides with nothing");
        entry.shape = nullptr;
        return false;
    }
    entry.shape = entry.primitive.get();
    entry.sweepShape = convex ? static_cast<btConvexShape*>(entry.primitive.get()) : nullptr;
    entry.sweepOffset = btTransform::getIdentity();
    const glm::vec3 centre = c.Center() * rawScale;
    if (centre != glm::vec3(0.0f)) {
        entry.offsetShape = std::make_unique<btCompoundShape>(false, 1);
        entry.sweepOffset = btTransform(btQuaternion::getIdentity(), ToBt(centre));
        entry.offsetShape->addChildShape(entry.sweepOffset, entry.primitive.get());
        entry.shape = entry.offsetShape.get();
    }
    return true;
}

void PhysicsWorldImpl::ReleaseShape(ColliderEntry& entry)
{
    entry.shape = nullptr;
    entry.sweepShape = nullptr;
    entry.offsetShape.reset();
    entry.primitive.reset();
    if (entry.meshKey) ReleaseMesh(entry.meshKey);
    entry.meshKey = nullptr;
}

btCollisionShape* PhysicsWorldImpl::MeshShape(const std::shared_ptr<const PhysicsMesh>& mesh, const PhysicsMesh*& key)
{
    key = mesh.get();
    auto& slot = meshes_[key];
    if (!slot) {
        slot = std::make_unique<CachedMesh>();
        slot->mesh = mesh;
        btIndexedMesh part;
        part.m_numTriangles = static_cast<int>(mesh->TriangleCount());
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh->Indices().data());
        part.m_triangleIndexStride = static_cast<int>(3 * sizeof(std::uint32_t));
        part.m_numVertices = static_cast<int>(mesh->Vertices().size());
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh->Vertices().data());
        part.m_vertexStride = static_cast<int>(sizeof(glm::vec3));
        part.m_indexType = PHY_INTEGER;
        part.m_vertexType = PHY_FLOAT;
        slot->arrays = std::make_unique<btTriangleIndexVertexArray>();
        slot->arrays->addIndexedMesh(part, PHY_INTEGER);
        slot->shape = std::make_unique<btBvhTriangleMeshShape>(slot->arrays.get(), true, true);
        slot->edges = std::make_unique<btTriangleInfoMap>();
        btGenerateInternalEdgeInfo(slot->shape.get(), slot->edges.get());
    }
    ++slot->users;
    return slot->shape.get();
}

void PhysicsWorldImpl::ReleaseMesh(const PhysicsMesh* key)
{
    auto it = meshes_.find(key);
    if (it != meshes_.end() && --it->second->users <= 0) meshes_.erase(it);
}

// ---- Collision objects -----------------------------------------------------------------------

btCollisionObject* PhysicsWorldImpl::ObjectOf(const ColliderEntry& entry)
{
    if (entry.body) return entry.body->rb.get();
    if (entry.batch) return entry.batch->object.get();
    return entry.staticObject.get();
}

bool PhysicsWorldImpl::IsPlacedStatic(const ColliderEntry& entry) { return entry.staticObject || entry.batch; }

ColliderEntry* PhysicsWorldImpl::Resolve(const btCollisionObject* object, int childIndex)
{
    void* owner = object->getUserPointer();
    if (!owner) return nullptr;
    if (object->getUserIndex() != kBatchTag) return static_cast<ColliderEntry*>(owner);
    const auto& children = static_cast<StaticBatch*>(owner)->children;
    return childIndex >= 0 && static_cast<std::size_t>(childIndex) < children.size()
               ? children[static_cast<std::size_t>(childIndex)]
               : nullptr;
}

bool PhysicsWorldImpl::HasBody(const ColliderEntry& entry) { return entry.body && entry.body->rb; }

bool PhysicsWorldImpl::IsDynamic(const ColliderEntry& entry)
{
    return HasBody(entry) && !entry.body->component->IsKinematic();
}

void PhysicsWorldImpl::FilterFor(const ColliderEntry& entry, int& group, int& mask) const
{
    const bool trigger = entry.collider->IsTrigger();
    if (!entry.body) {
        group = trigger ? kStaticTriggerGroup : kStaticGroup;
        mask = kDynamicGroup | kKinematicGroup;
    } else if (entry.body->component->IsKinematic()) {
        group = kKinematicGroup;
        mask = kDynamicGroup | kKinematicGroup | kStaticTriggerGroup | (trigger ? kStaticGroup : 0);
    } else {
        group = kDynamicGroup;
        mask = kAllGroups;
    }
}

void PhysicsWorldImpl::MakeStatic(ColliderEntry& entry)
{
    if (!entry.shape) return;
    if (entry.sweepShape)
        AddToBatch(entry);
    else
        AddStaticObject(entry);
    if (!entry.fresh) {
        entry.fresh = true;
        fresh_.push_back(&entry);
    }
}

void PhysicsWorldImpl::AddStaticObject(ColliderEntry& entry)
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
    world_->addCollisionObject(object.get(), group, mask);
    entry.staticObject = std::move(object);
}

StaticBatch& PhysicsWorldImpl::BatchFor(const StaticBatch::Key& key)
{
    auto& list = batchesByKey_[key];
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
    batch.object->setRestitution(key.bounciness);
    batch.object->setFriction(key.friction);
    batch.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                    (key.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    batch.object->forceActivationState(ISLAND_SLEEPING);
    batches_.push_back(std::move(owned));
    list.push_back(&batch);
    return batch;
}

void PhysicsWorldImpl::AddToBatch(ColliderEntry& entry)
{
    const Collider& c = *entry.collider;
    const btTransform pose = PoseOf(c.Object()) * entry.sweepOffset;
    const StaticBatch::Key key{Cell(pose.getOrigin().x()), Cell(pose.getOrigin().z()), c.IsTrigger(),
                               c.Material().bounciness, c.Material().friction};
    StaticBatch& batch = BatchFor(key);
    batch.shape->addChildShape(pose, entry.primitive.get());
    entry.batch = &batch;
    entry.childIndex = static_cast<int>(batch.children.size());
    batch.children.push_back(&entry);
    if (batch.inWorld) {
        world_->updateSingleAabb(batch.object.get());
        return;
    }
    world_->addCollisionObject(batch.object.get(), key.trigger ? kStaticTriggerGroup : kStaticGroup,
                               kDynamicGroup | kKinematicGroup);
    batch.inWorld = true;
}

void PhysicsWorldImpl::RemoveFromBatch(ColliderEntry& entry)
{
    StaticBatch& batch = *entry.batch;
    const auto index = static_cast<std::size_t>(entry.childIndex);
    // The compound moves its last child into the gap; the children list does the same.
    batch.shape->removeChildShapeByIndex(entry.childIndex);
    batch.children[index] = batch.children.back();
    batch.children[index]->childIndex = entry.childIndex;
    batch.children.pop_back();
    entry.batch = nullptr;
    entry.childIndex = -1;
    WakeBodiesTouching(*batch.object);
    if (batch.children.empty()) {
        DestroyBatch(batch);
        return;
    }
    batch.shape->recalculateLocalAabb();
    world_->updateSingleAabb(batch.object.get());
    // Contacts of the batch are rebuilt, so none keeps pointing at a moved child index.
    broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(batch.object->getBroadphaseHandle(), dispatcher_.get());
}

void PhysicsWorldImpl::DestroyBatch(StaticBatch& batch)
{
    if (batch.inWorld) world_->removeCollisionObject(batch.object.get());
    std::erase(batchesByKey_[batch.key], &batch);
    if (batchesByKey_[batch.key].empty()) batchesByKey_.erase(batch.key);
    const std::size_t index = batch.index;
    if (index + 1 != batches_.size()) {
        std::swap(batches_[index], batches_.back());
        batches_[index]->index = index;
    }
    batches_.pop_back(); // batch is gone from here on
}

// A body resting on a static that moves or goes away must not stay asleep in the air. Only
// bodies pair with statics, so the pair list is short.
void PhysicsWorldImpl::WakeBodiesTouching(const btCollisionObject& object)
{
    const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (!proxy) return;
    btBroadphasePairArray& pairs = broadphase_->getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        const btBroadphasePair& pair = pairs[i];
        const btBroadphaseProxy* other = pair.m_pProxy0 == proxy   ? pair.m_pProxy1
                                         : pair.m_pProxy1 == proxy ? pair.m_pProxy0
                                                                   : nullptr;
        if (!other) continue;
        auto* body = static_cast<btCollisionObject*>(other->m_clientObject);
        if (!body->isStaticOrKinematicObject()) body->activate(true);
    }
}

void PhysicsWorldImpl::RemoveStatic(ColliderEntry& entry)
{
    if (entry.batch) RemoveFromBatch(entry);
    if (!entry.staticObject) return;
    WakeBodiesTouching(*entry.staticObject);
    world_->removeCollisionObject(entry.staticObject.get());
    entry.staticObject.reset();
}

void PhysicsWorldImpl::AttachToBody(BodyEntry& body, ColliderEntry& collider)
{
    body.collider = &collider;
    collider.body = &body;
    BuildRigidBody(body);
}

void PhysicsWorldImpl::BuildRigidBody(BodyEntry& body)
{
    ColliderEntry& entry = *body.collider;
    if (!entry.shape) return;
    RigidBody& c = *body.component;
    const Collider& collider = *entry.collider;
    const bool kinematic = c.IsKinematic();
    const float mass = kinematic ? 0.0f : c.Mass();
    const btVector3 inertia = kinematic ? btVector3(0, 0, 0) : Inertia(*entry.shape, mass);

    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, entry.shape, inertia);
    info.m_restitution = collider.Material().bounciness;
    info.m_friction = collider.Material().friction;
    body.rb = std::make_unique<btRigidBody>(info);
    btRigidBody& rb = *body.rb;
    rb.setUserPointer(&entry);
    const btTransform pose = PoseOf(c.Object());
    rb.setWorldTransform(pose);
    rb.setInterpolationWorldTransform(pose);
    int flags = rb.getCollisionFlags();
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (collider.IsTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (entry.meshKey) {
        flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
        rb.setContactProcessingThreshold(0);
    }
    rb.setCollisionFlags(flags);
    rb.forceActivationState(kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    ApplyBodySettings(c);

    int group = 0, mask = 0;
    FilterFor(entry, group, mask);
    world_->addRigidBody(&rb, group, mask);
    ApplyBodySettings(c); // gravity again: adding the body gives it the world's
    if (!kinematic) {
        rb.setLinearVelocity(ToBt(c.velocity_));
        rb.setAngularVelocity(ToBt(c.angularVelocity_));
    }
    const Transform& t = c.Object().GetTransform();
    body.lastPosition = t.Position();
    body.lastRotation = t.Rotation();
}

void PhysicsWorldImpl::DestroyRigidBody(BodyEntry& body)
{
    if (!body.rb) return;
    if (!body.rb->isKinematicObject()) {
        body.component->velocity_ = ToGlm(body.rb->getLinearVelocity());
        body.component->angularVelocity_ = ToGlm(body.rb->getAngularVelocity());
    }
    world_->removeRigidBody(body.rb.get());
    body.rb.reset();
}

BodyEntry* PhysicsWorldImpl::RegisteredBodyOn(const Collider& collider) const
{
    for (RigidBody* b : collider.Object().GetComponents<RigidBody>())
        if (b->world_ == this && b->entry_) return b->entry_;
    return nullptr;
}

void PhysicsWorldImpl::AttachFreeColliderTo(BodyEntry& body)
{
    ColliderEntry* pick = nullptr;
    for (Collider* c : body.component->Object().GetComponents<Collider>()) {
        ColliderEntry* e = c->world_ == this ? c->entry_ : nullptr;
        if (!e || e->body) continue;
        if (!pick || (!pick->shape && e->shape)) pick = e;
    }
    if (!pick) return;
    RemoveStatic(*pick);
    AttachToBody(body, *pick);
}

// ---- Registration ----------------------------------------------------------------------------

void PhysicsWorldImpl::AddCollider(Collider& collider)
{
    if (collider.entry_) return;
    auto owned = std::make_unique<ColliderEntry>();
    ColliderEntry& entry = *owned;
    entry.collider = &collider;
    entry.serial = collider.Serial();
    entry.index = colliders_.size();
    colliders_.push_back(std::move(owned));
    collider.world_ = this;
    collider.entry_ = &entry;
    BuildShape(entry);

    if (BodyEntry* body = RegisteredBodyOn(collider)) {
        if (!body->collider) {
            AttachToBody(*body, entry);
        } else {
            Log::Warning(collider.Object().Name() +
                         " has more than one collider on its rigid body; only the first one moves with it");
        }
        return;
    }
    MakeStatic(entry);
}

void PhysicsWorldImpl::RemoveCollider(Collider& collider)
{
    ColliderEntry* entry = collider.entry_;
    if (!entry) return;
    BodyEntry* body = entry->body;
    if (body) {
        DestroyRigidBody(*body);
        body->collider = nullptr;
        entry->body = nullptr;
    }
    RemoveStatic(*entry);
    if (entry->fresh) std::erase(fresh_, entry);
    ForgetTouches(entry->serial);
    ReleaseShape(*entry);
    collider.entry_ = nullptr;
    collider.world_ = nullptr;

    const std::size_t index = entry->index;
    if (index + 1 != colliders_.size()) {
        std::swap(colliders_[index], colliders_.back());
        colliders_[index]->index = index;
    }
    colliders_.pop_back();
    if (body) AttachFreeColliderTo(*body);
}

void PhysicsWorldImpl::RebuildCollider(Collider& collider)
{
    ColliderEntry* entry = collider.entry_;
    if (!entry) return;
    if (entry->body) {
        DestroyRigidBody(*entry->body);
        ReleaseShape(*entry);
        BuildShape(*entry);
        BuildRigidBody(*entry->body);
        return;
    }
    const bool inert = RegisteredBodyOn(collider) != nullptr;
    RemoveStatic(*entry);
    ReleaseShape(*entry);
    BuildShape(*entry);
    if (!inert) MakeStatic(*entry);
}

void PhysicsWorldImpl::ApplyMaterial(Collider& collider)
{
    if (!collider.entry_) return;
    if (collider.entry_->batch) {
        RebuildCollider(collider); // batches group colliders of one surface
        return;
    }
    if (btCollisionObject* object = ObjectOf(*collider.entry_)) {
        object->setRestitution(collider.Material().bounciness);
        object->setFriction(collider.Material().friction);
    }
}

void PhysicsWorldImpl::SyncStatic(Collider& collider)
{
    ColliderEntry* entry = collider.entry_;
    if (!entry || entry->body) return;
    if (!IsPlacedStatic(*entry)) {
        if (!RegisteredBodyOn(collider)) RebuildCollider(collider); // its size may be usable now
        return;
    }
    if (collider.Object().GetTransform().LossyScale() != entry->builtScale) {
        RebuildCollider(collider);
        return;
    }
    if (entry->staticObject) {
        entry->staticObject->setWorldTransform(PoseOf(collider.Object()));
        world_->updateSingleAabb(entry->staticObject.get());
        WakeBodiesTouching(*entry->staticObject);
        return;
    }
    StaticBatch& batch = *entry->batch;
    const btTransform pose = PoseOf(collider.Object()) * entry->sweepOffset;
    if (Cell(pose.getOrigin().x()) != batch.key.cellX || Cell(pose.getOrigin().z()) != batch.key.cellZ) {
        RemoveFromBatch(*entry);
        AddToBatch(*entry);
        return;
    }
    batch.shape->updateChildTransform(entry->childIndex, pose, true);
    world_->updateSingleAabb(batch.object.get());
    WakeBodiesTouching(*batch.object);
}

void PhysicsWorldImpl::SyncAllStatics()
{
    for (std::size_t i = 0; i < colliders_.size(); ++i)
        if (!colliders_[i]->body) SyncStatic(*colliders_[i]->collider);
}

void PhysicsWorldImpl::AddBody(RigidBody& body)
{
    if (body.entry_) return;
    auto owned = std::make_unique<BodyEntry>();
    BodyEntry& entry = *owned;
    entry.component = &body;
    entry.index = bodies_.size();
    bodies_.push_back(std::move(owned));
    body.world_ = this;
    body.entry_ = &entry;
    // Every collider of the object stops being static; the first one shapes the body.
    for (Collider* c : body.Object().GetComponents<Collider>()) {
        ColliderEntry* e = c->world_ == this ? c->entry_ : nullptr;
        if (!e || e->body) continue;
        RemoveStatic(*e);
        if (e->fresh) {
            e->fresh = false;
            std::erase(fresh_, e);
        }
        if (!entry.collider)
            AttachToBody(entry, *e);
        else
            Log::Warning(body.Object().Name() +
                         " has more than one collider on its rigid body; only the first one moves with it");
    }
}

void PhysicsWorldImpl::RemoveBody(RigidBody& body)
{
    BodyEntry* entry = body.entry_;
    if (!entry) return;
    DestroyRigidBody(*entry);
    if (entry->collider) entry->collider->body = nullptr;
    entry->collider = nullptr;
    body.entry_ = nullptr;
    body.world_ = nullptr;
    const std::size_t index = entry->index;
    if (index + 1 != bodies_.size()) {
        std::swap(bodies_[index], bodies_.back());
        bodies_[index]->index = index;
    }
    bodies_.pop_back(); // entry is gone from here on

    // The object's colliders stay, now static.
    for (Collider* c : body.Object().GetComponents<Collider>()) {
        ColliderEntry* e = c->world_ == this ? c->entry_ : nullptr;
        if (e && !e->body && !IsPlacedStatic(*e)) MakeStatic(*e);
    }
}

void PhysicsWorldImpl::RebuildBody(RigidBody& body)
{
    BodyEntry* entry = body.entry_;
    if (!entry) return;
    DestroyRigidBody(*entry);
    if (entry->collider) BuildRigidBody(*entry);
}

void PhysicsWorldImpl::ApplyBodySettings(RigidBody& body)
{
    BodyEntry* entry = body.entry_;
    if (!entry || !entry->rb) return;
    btRigidBody& rb = *entry->rb;
    rb.setDamping(StepDamping(body.Drag(), stepDelta_), StepDamping(body.AngularDrag(), stepDelta_));
    rb.setLinearFactor(Factors(body.FreezePosition()));
    rb.setAngularFactor(Factors(body.FreezeRotation()));
    rb.setSleepingThresholds(kSleepSpeed, kSleepSpeed);

    const float inner = entry->collider ? entry->collider->innerRadius : 0.0f;
    if (body.ContinuousCollision()) {
        const float threshold = body.CcdMotionThreshold() > 0.0f ? body.CcdMotionThreshold() : 0.5f * inner;
        const float radius = body.CcdSweptSphereRadius() > 0.0f ? body.CcdSweptSphereRadius() : 0.9f * inner;
        rb.setCcdMotionThreshold(radius > 0.0f ? threshold : 0.0f);
        rb.setCcdSweptSphereRadius(radius);
    } else {
        rb.setCcdMotionThreshold(0);
        rb.setCcdSweptSphereRadius(0);
    }

    int flags = rb.getFlags();
    if (body.UseGravity()) {
        rb.setFlags(flags & ~BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(world_->getGravity());
    } else {
        rb.setFlags(flags | BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(btVector3(0, 0, 0));
    }
}

std::size_t PhysicsWorldImpl::BodyCount() const { return bodies_.size(); }

// ---- The step --------------------------------------------------------------------------------

void PhysicsWorldImpl::Step(float dt)
{
    if (!(dt > 0.0f)) return;
    if (dt != stepDelta_) {
        stepDelta_ = dt;
        for (auto& body : bodies_) ApplyBodySettings(*body->component);
    }
    RefreshFreshStatics();
    SyncBodiesBeforeStep();
    world_->stepSimulation(dt, 0, dt);
    for (ColliderEntry* e : fresh_) e->fresh = false;
    fresh_.clear();
    WriteBackBodies();
    GatherTouches();
    SweepTriggers();
    ReportStartedTouches();
}

void PhysicsWorldImpl::RefreshFreshStatics()
{
    // Syncing may rebuild an entry (a new scale), which never adds to fresh_ while it is fresh.
    for (std::size_t i = 0; i < fresh_.size(); ++i) SyncStatic(*fresh_[i]->collider);
}

void PhysicsWorldImpl::SyncBodiesBeforeStep()
{
    for (auto& body : bodies_) {
        if (!body->rb) continue;
        btRigidBody& rb = *body->rb;
        const Transform& t = body->component->Object().GetTransform();
        if (body->component->IsKinematic()) {
            rb.setWorldTransform(PoseOf(body->component->Object())); // the step derives its velocity
        } else {
            const glm::vec3 p = t.Position();
            const glm::quat q = t.Rotation();
            if (p != body->lastPosition || q != body->lastRotation) {
                const btTransform pose(ToBt(q), ToBt(p));
                rb.setWorldTransform(pose);
                rb.setInterpolationWorldTransform(pose);
                rb.activate(true);
                body->lastPosition = p;
                body->lastRotation = q;
            }
        }
        body->stepStart = rb.getWorldTransform();
        body->stepStartVelocity = ToGlm(rb.getLinearVelocity());
    }
}

void PhysicsWorldImpl::WriteBackBodies()
{
    for (auto& body : bodies_) {
        if (!body->rb || body->component->IsKinematic() || !body->rb->isActive()) continue;
        const btTransform& pose = body->rb->getWorldTransform();
        Transform& t = body->component->Object().GetTransform();
        t.SetPosition(ToGlm(pose.getOrigin()));
        t.SetRotation(ToGlm(pose.getRotation()));
        body->lastPosition = t.Position();
        body->lastRotation = t.Rotation();
    }
}

bool PhysicsWorldImpl::Reportable(const ColliderEntry& a, const ColliderEntry& b) const
{
    if (a.collider->IsDestroyed() || b.collider->IsDestroyed()) return false;
    if (&a.collider->Object() == &b.collider->Object()) return false;
    if (a.collider->IsTrigger() || b.collider->IsTrigger()) return HasBody(a) || HasBody(b);
    return IsDynamic(a) || IsDynamic(b);
}

void PhysicsWorldImpl::AddTouch(ColliderEntry& a, ColliderEntry& b, const btManifoldPoint* point)
{
    if (!Reportable(a, b)) return;
    Touch t;
    const bool swap = b.serial < a.serial;
    ColliderEntry& first = swap ? b : a;
    ColliderEntry& second = swap ? a : b;
    t.key = {first.serial, second.serial};
    t.a = first.collider;
    t.b = second.collider;
    t.trigger = a.collider->IsTrigger() || b.collider->IsTrigger();
    if (point) {
        t.point = (ToGlm(point->getPositionWorldOnA()) + ToGlm(point->getPositionWorldOnB())) * 0.5f;
        // The manifold normal points from its second body towards its first (here `a`).
        const glm::vec3 n = ToGlm(point->m_normalWorldOnB);
        t.normalOnA = swap ? -n : n;
    }
    // Velocities as the contact began, before this step's contact response.
    if (HasBody(first)) t.velocityA = first.body->stepStartVelocity;
    if (HasBody(second)) t.velocityB = second.body->stepStartVelocity;
    t.swept = point == nullptr;
    touches_.push_back(t);
}

void PhysicsWorldImpl::GatherTouches()
{
    touches_.clear();
    const int count = dispatcher_->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        const btManifoldPoint& point = m->getContactPoint(0);
        ColliderEntry* a = Resolve(m->getBody0(), point.m_index0);
        ColliderEntry* b = Resolve(m->getBody1(), point.m_index1);
        if (a && b) AddTouch(*a, *b, &point);
    }
}

void PhysicsWorldImpl::SweepTriggers()
{
    for (auto& body : bodies_) {
        if (!body->rb || body->component->IsKinematic() || !body->rb->isActive()) continue;
        ColliderEntry& self = *body->collider;
        if (!self.sweepShape) continue;
        const btTransform from = body->stepStart * self.sweepOffset;
        btTransform to = body->rb->getWorldTransform() * self.sweepOffset;
        if ((to.getOrigin() - from.getOrigin()).length2() < btScalar(1e-10)) continue;
        to.setBasis(from.getBasis());

        sweepHits_.clear();
        TriggerSweep sweep;
        sweep.self = body->rb.get();
        sweep.selfIsTrigger = self.collider->IsTrigger();
        sweep.hits = &sweepHits_;
        sweep.resolve = &Resolve;
        sweep.m_collisionFilterGroup = body->rb->getBroadphaseHandle()->m_collisionFilterGroup;
        sweep.m_collisionFilterMask = body->rb->getBroadphaseHandle()->m_collisionFilterMask;
        world_->convexSweepTest(self.sweepShape, from, to, sweep);
        for (ColliderEntry* hit : sweepHits_) AddTouch(self, *hit, nullptr);
    }
}

void PhysicsWorldImpl::ReportStartedTouches()
{
    // A pair found both ways keeps its manifold entry, which knows the contact point.
    std::sort(touches_.begin(), touches_.end(),
              [](const Touch& x, const Touch& y) { return x.key != y.key ? x.key < y.key : (!x.swept && y.swept); });
    touches_.erase(
        std::unique(touches_.begin(), touches_.end(), [](const Touch& x, const Touch& y) { return x.key == y.key; }),
        touches_.end());
    started_.clear();
    nextTouching_.clear();
    for (const Touch& t : touches_) {
        nextTouching_.push_back(t.key);
        if (!std::binary_search(touching_.begin(), touching_.end(), t.key)) started_.push_back(t);
    }
    touching_.swap(nextTouching_);
    for (const Touch& t : started_) Dispatch(t);
}

void PhysicsWorldImpl::Dispatch(const Touch& t)
{
    // A callback before this one may have taken either side out of the world.
    if (!t.a->InWorld() || !t.b->InWorld()) return;
    SceneObject& a = t.a->Object();
    SceneObject& b = t.b->Object();
    auto contactFor = [&](SceneObject& other, glm::vec3 normal, glm::vec3 selfVelocity, glm::vec3 otherVelocity,
                          const SceneObject& self) {
        Contact c;
        c.other = Handle<SceneObject>(other);
        c.otherLayer = other.Layer();
        c.otherName = other.Name();
        c.relativeVelocity = selfVelocity - otherVelocity;
        if (t.trigger) {
            c.point = other.GetTransform().Position();
            const glm::vec3 away = self.GetTransform().Position() - c.point;
            c.normal = glm::dot(away, away) > 0.0f ? glm::normalize(away) : glm::vec3(0, 1, 0);
        } else {
            c.point = t.point;
            c.normal = normal;
        }
        return c;
    };
    const Contact forA = contactFor(b, t.normalOnA, t.velocityA, t.velocityB, a);
    const Contact forB = contactFor(a, -t.normalOnA, t.velocityB, t.velocityA, b);
    if (t.trigger) {
        a.SendTriggerEnter(forA);
        if (t.b->InWorld()) b.SendTriggerEnter(forB);
    } else {
        a.SendCollisionEnter(forA);
        if (t.b->InWorld()) b.SendCollisionEnter(forB);
    }
}

void PhysicsWorldImpl::ForgetTouches(std::uint64_t serial)
{
    std::erase_if(touching_, [serial](const auto& key) { return key.first == serial || key.second == serial; });
}

// ---- Queries ---------------------------------------------------------------------------------

glm::vec3 PhysicsWorldImpl::Gravity() const { return ToGlm(world_->getGravity()); }

void PhysicsWorldImpl::SetGravity(glm::vec3 gravity)
{
    if (!Finite(gravity)) {
        Log::Warning("Physics gravity must be finite; it stays as it was");
        return;
    }
    world_->setGravity(ToBt(gravity)); // every body that uses gravity takes it
}

void PhysicsWorldImpl::OverlapSphere(glm::vec3 centre, float radius, std::vector<Collider*>& out)
{
    out.clear();
    if (!(radius > 0.0f) || !std::isfinite(radius) || !Finite(centre)) return;
    RefreshFreshStatics();
    querySphere_->setUnscaledRadius(radius);
    queryObject_->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
    sweepHits_.clear();
    OverlapCollector collector;
    collector.hits = &sweepHits_;
    collector.resolve = &Resolve;
    collector.m_collisionFilterGroup = -1;
    collector.m_collisionFilterMask = -1;
    world_->contactTest(queryObject_.get(), collector);
    std::sort(sweepHits_.begin(), sweepHits_.end(),
              [](const ColliderEntry* x, const ColliderEntry* y) { return x->serial < y->serial; });
    sweepHits_.erase(std::unique(sweepHits_.begin(), sweepHits_.end()), sweepHits_.end());
    for (ColliderEntry* e : sweepHits_) out.push_back(e->collider);
}

bool PhysicsWorldImpl::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, RaycastHit& hit,
                               bool hitTriggers)
{
    const float length = glm::length(direction);
    if (!(length > 0.0f) || !(maxDistance > 0.0f) || !Finite(origin) || !std::isfinite(maxDistance)) return false;
    RefreshFreshStatics();
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + direction / length * maxDistance);
    ClosestHit ray(from, to, hitTriggers);
    ray.m_collisionFilterGroup = -1;
    world_->rayTest(from, to, ray);
    if (!ray.hasHit()) return false;
    const ColliderEntry* entry = Resolve(ray.m_collisionObject, ray.hitChild);
    if (!entry) return false;
    hit.collider = entry->collider;
    hit.point = ToGlm(ray.m_hitPointWorld);
    hit.normal = ToGlm(ray.m_hitNormalWorld);
    hit.distance = ray.m_closestHitFraction * maxDistance;
    return true;
}

} // namespace Engine
