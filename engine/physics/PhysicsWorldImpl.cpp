/*
 * Keeps the scene's colliders and rigid bodies matched with Bullet objects and advances them one
 * step at a time. A registered collider gets an entry with a shape, then either shapes the rigid
 * body on its object, becomes static, or stays without a collision object when that body already
 * has a collider. Step pushes transforms into Bullet, simulates, writes poses back and then
 * reports contacts. Components and entries point at each other with raw pointers, so registration,
 * removal and Clear must keep both sides in step. Most setting changes that Bullet cannot take in
 * place go through destroying and rebuilding the object.
 */
#include "engine/physics/PhysicsWorldImpl.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BulletSupport.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactRules.h"
#include "engine/physics/RigidBody.h"

namespace Engine {

using detail::BodyEntry;
using detail::ColliderEntry;
using detail::FilterFor;
using detail::Finite;
using detail::PoseOf;
using detail::StaticColliders;
using detail::ToBt;
using detail::ToGlm;

namespace {

constexpr float kSleepSpeed = 0.1f; // below this (linear and angular) for 2 s a body sleeps

// Per-step velocity factor 1 / (1 + drag * dt) expressed as Bullet damping, which scales the
// velocity by (1 - damping)^dt each step.
btScalar StepDamping(float drag, float dt)
{
    if (!(drag > 0.0f) || !(dt > 0.0f)) return 0;
    // With drag 1 and dt 0.02, kept is 1.02^-50, about 0.372, so the damping is about 0.628;
    // Bullet's 0.372^0.02 then gives back 1 / 1.02 per step.
    const double kept = std::pow(1.0 + static_cast<double>(drag) * dt, -1.0 / dt);
    return static_cast<btScalar>(std::clamp(1.0 - kept, 0.0, 1.0));
}

btVector3 Factors(glm::bvec3 frozen)
{
    // Bullet multiplies velocity changes by these factors per axis, so 0 locks an axis and 1
    // leaves it free.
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
    // Solid box formula with full edge lengths: mass 12 and edges 1, 2, 3 give k = 1 and an
    // inertia of (13, 10, 5).
    const btScalar k = mass / btScalar(12);
    return {k * (e.y() * e.y() + e.z() * e.z()), k * (e.x() * e.x() + e.z() * e.z()),
            k * (e.x() * e.x() + e.y() * e.y())};
}

// The contact pools are made whole up front. A kick has a ball, a footballer and a few props
// touching at once; a pool that runs out takes further contacts from the heap, so these leave
// plenty of room without the megabytes of Bullet's defaults (4,096 of each).
std::unique_ptr<btDefaultCollisionConfiguration> MakeConfiguration()
{
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return std::make_unique<btDefaultCollisionConfiguration>(info);
}

} // namespace

// The Bullet world keeps raw pointers to the configuration, dispatcher, broadphase and solver, so
// these must outlive it. The statics, contacts and queries helpers all work on that same world.
PhysicsWorldImpl::PhysicsWorldImpl(Scene& scene)
    : scene_(scene), configuration_(MakeConfiguration()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())),
      statics_(*world_), contacts_(*world_), queries_(*world_), stepDelta_(GameTime::kFixedDelta)
{
    // These callbacks are Bullet globals, so they apply to every Bullet world in the process, not
    // just this one.
    detail::InstallContactRules();
    world_->setGravity(btVector3(0, btScalar(-9.81), 0));
    // Only moving objects get their bounds recomputed each step; statics are updated when synced.
    world_->setForceUpdateAllAabbs(false);
}

PhysicsWorldImpl::~PhysicsWorldImpl() { Clear(); }

// Colliders go first, so those on an object with a body are briefly static; AddBody then takes
// them out of the statics and attaches the first one.
void PhysicsWorldImpl::AdoptSceneComponents()
{
    for (Collider* c : scene_.FindObjectsOfType<Collider>())
        if (c->IsActiveAndEnabled()) AddCollider(*c);
    for (RigidBody* b : scene_.FindObjectsOfType<RigidBody>())
        if (b->IsActiveAndEnabled()) AddBody(*b);
}

// Rigid bodies go before the shapes they point to, and DestroyRigidBody stores their velocities in
// the components first. Clearing world_ and entry_ on each component keeps it from reaching freed
// entries and lets it register again later.
void PhysicsWorldImpl::Clear()
{
    for (auto& body : bodies_) {
        DestroyRigidBody(*body);
        body->component->world_ = nullptr;
        body->component->entry_ = nullptr;
    }
    bodies_.clear();
    for (auto& entry : colliders_) {
        statics_.RemoveStatic(*entry);
        shapes_.ReleaseShape(*entry);
        entry->collider->world_ = nullptr;
        entry->collider->entry_ = nullptr;
    }
    colliders_.clear();
    statics_.Clear();
    fresh_.clear();
    shapes_.Clear();
    contacts_.Clear();
}

// ---- Collision objects -----------------------------------------------------------------------

btCollisionObject* PhysicsWorldImpl::ObjectOf(const ColliderEntry& entry)
{
    // Null when the collider has no geometry or is an extra one beside a body. A batch object is
    // shared, so a change made through it reaches all the colliders in that batch.
    if (entry.body) return entry.body->rb.get();
    if (entry.batch) return entry.batch->object.get();
    return entry.staticObject.get();
}

void PhysicsWorldImpl::MakeStatic(ColliderEntry& entry)
{
    if (!entry.shape) return;
    // Only convex primitives have a sweepShape, and these are grouped into batches; a mesh gets a
    // collision object of its own.
    if (entry.sweepShape)
        statics_.AddToBatch(entry);
    else
        statics_.AddStaticObject(entry);
    // The flag mirrors membership of fresh_, so a rebuild before the first step does not list the
    // entry twice.
    if (!entry.fresh) {
        entry.fresh = true;
        fresh_.push_back(&entry);
    }
}

void PhysicsWorldImpl::AttachToBody(BodyEntry& body, ColliderEntry& collider)
{
    // Both links must be set before the build: BuildRigidBody reads the collider from the body,
    // and FilterFor reads the body from the collider.
    body.collider = &collider;
    collider.body = &body;
    BuildRigidBody(body);
}

void PhysicsWorldImpl::BuildRigidBody(BodyEntry& body)
{
    ColliderEntry& entry = *body.collider;
    // Without geometry the body stays registered but has no rb, which is why other methods test rb
    // before using it.
    if (!entry.shape) return;
    RigidBody& c = *body.component;
    const Collider& collider = *entry.collider;
    const bool kinematic = c.IsKinematic();
    // Bullet expects zero mass for a body that forces and contacts must not move.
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
    // Bullet derives a kinematic body's velocity from the gap between these two transforms. If
    // only the first were set, the first step would see a jump from the origin.
    rb.setInterpolationWorldTransform(pose);
    int flags = rb.getCollisionFlags();
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (collider.IsTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (entry.meshKey) {
        // Bullet calls the contact added callback only for objects with this flag, so without it
        // the mesh edge smoothing would not run.
        flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
        rb.setContactProcessingThreshold(0);
    }
    rb.setCollisionFlags(flags);
    // A kinematic body must not fall asleep, since it is moved from outside and not by the solver.
    rb.forceActivationState(kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    // Needs body.rb in place, because it finds the Bullet body through the component's entry.
    ApplyBodySettings(c);

    int group = 0, mask = 0;
    FilterFor(entry, group, mask);
    world_->addRigidBody(&rb, group, mask);
    ApplyBodySettings(c); // gravity again: adding the body gives it the world's
    if (!kinematic) {
        // Restores what DestroyRigidBody saved, so a rebuild in mid-flight keeps the body moving.
        rb.setLinearVelocity(ToBt(c.velocity_));
        rb.setAngularVelocity(ToBt(c.angularVelocity_));
    }
    const Transform& t = c.Object().GetTransform();
    // Matches the pose just given to Bullet, so the next SyncBodiesBeforeStep does not take it for
    // a move by game code.
    body.lastPosition = t.Position();
    body.lastRotation = t.Rotation();
}

void PhysicsWorldImpl::DestroyRigidBody(BodyEntry& body)
{
    if (!body.rb) return;
    // Asks the Bullet body how it was built, because the component's kinematic setting may have
    // changed since. A kinematic body leaves the stored velocities alone.
    if (!body.rb->isKinematicObject()) {
        body.component->velocity_ = ToGlm(body.rb->getLinearVelocity());
        body.component->angularVelocity_ = ToGlm(body.rb->getAngularVelocity());
    }
    // The world holds a raw pointer to the body, so it has to let go before the body is freed.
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
        // Prefers the first collider with geometry and falls back to the first free one. With A
        // lacking a shape, then B and C having one, the pick goes from A to B and stays there.
        if (!pick || (!pick->shape && e->shape)) pick = e;
    }
    if (!pick) return;
    statics_.RemoveStatic(*pick);
    AttachToBody(body, *pick);
}

// ---- Registration ----------------------------------------------------------------------------

void PhysicsWorldImpl::AddCollider(Collider& collider)
{
    if (collider.entry_) return;
    // Entries live on the heap, so pointers to them stay valid when the vector grows or its slots
    // are swapped.
    auto owned = std::make_unique<ColliderEntry>();
    ColliderEntry& entry = *owned;
    entry.collider = &collider;
    entry.serial = collider.Serial();
    entry.index = colliders_.size();
    colliders_.push_back(std::move(owned));
    collider.world_ = this;
    collider.entry_ = &entry;
    // The shape must exist before the choice below, as both AttachToBody and MakeStatic read it.
    shapes_.BuildShape(entry);

    if (BodyEntry* body = RegisteredBodyOn(collider)) {
        if (!body->collider) {
            AttachToBody(*body, entry);
        } else {
            Log::Warning(collider.Object().Name() +
                         " has more than one collider on its rigid body; only the first one moves with it");
        }
        // An extra collider stays registered without a collision object, so it is ready to take
        // over if the attached one is removed.
        return;
    }
    MakeStatic(entry);
}

// The rigid body or static object is removed before the shape it uses is released. fresh_ and the
// contact records are purged as well, since the entry is about to be freed.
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
    statics_.RemoveStatic(*entry);
    if (entry->fresh) std::erase(fresh_, entry);
    contacts_.ForgetTouches(entry->serial);
    shapes_.ReleaseShape(*entry);
    collider.entry_ = nullptr;
    collider.world_ = nullptr;

    const std::size_t index = entry->index;
    // Fills the gap with the last entry and corrects its index, which avoids shifting the rest:
    // removing slot 1 of 4 moves slot 3 into slot 1. The last entry itself is simply popped.
    if (index + 1 != colliders_.size()) {
        std::swap(colliders_[index], colliders_.back());
        colliders_[index]->index = index;
    }
    colliders_.pop_back();
    // Runs last, when the removed collider no longer has an entry_ and so cannot be picked again.
    if (body) AttachFreeColliderTo(*body);
}

void PhysicsWorldImpl::RebuildCollider(Collider& collider)
{
    ColliderEntry* entry = collider.entry_;
    if (!entry) return;
    if (entry->body) {
        // The Bullet body points at the old shape, so it goes first; its velocity survives in the
        // component until BuildRigidBody puts it back.
        DestroyRigidBody(*entry->body);
        shapes_.ReleaseShape(*entry);
        shapes_.BuildShape(*entry);
        BuildRigidBody(*entry->body);
        return;
    }
    // A collider without a body link whose object still has a registered body is an extra one. It
    // gets a new shape but must not become static beside the moving body.
    const bool inert = RegisteredBodyOn(collider) != nullptr;
    statics_.RemoveStatic(*entry);
    shapes_.ReleaseShape(*entry);
    shapes_.BuildShape(*entry);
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
    // Colliders that move with a body are skipped here; SyncBodiesBeforeStep handles their poses.
    if (!entry || entry->body) return;
    if (!StaticColliders::IsPlacedStatic(*entry)) {
        if (!RegisteredBodyOn(collider)) RebuildCollider(collider); // its size may be usable now
        return;
    }
    // The scale is built into the shape, so any change to it needs a rebuild, while a new position
    // or rotation only needs a move.
    if (collider.Object().GetTransform().LossyScale() != entry->builtScale) {
        RebuildCollider(collider);
        return;
    }
    statics_.Move(*entry);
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
    // Must be set before AttachToBody below, because ApplyBodySettings looks up the Bullet body
    // through this pointer.
    body.entry_ = &entry;
    // Every collider of the object stops being static; the first one shapes the body.
    for (Collider* c : body.Object().GetComponents<Collider>()) {
        ColliderEntry* e = c->world_ == this ? c->entry_ : nullptr;
        if (!e || e->body) continue;
        statics_.RemoveStatic(*e);
        // Taken off the list because its pose now comes from the body and no longer from static
        // syncing.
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
    // Unlinks the collider while the entry still exists; otherwise it would keep a pointer to a
    // freed body and would not be placed as static below.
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
        // The IsPlacedStatic test keeps a collider that already has a static object from being
        // added twice.
        if (e && !e->body && !StaticColliders::IsPlacedStatic(*e)) MakeStatic(*e);
    }
}

// Used for settings fixed at construction, such as mass or the kinematic flag. Linear and angular
// velocity carry over through the component unless the old or new body is kinematic.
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
    // With no Bullet body there is nothing to set; BuildRigidBody reads the component's values
    // when it makes one.
    if (!entry || !entry->rb) return;
    btRigidBody& rb = *entry->rb;
    rb.setDamping(StepDamping(body.Drag(), stepDelta_), StepDamping(body.AngularDrag(), stepDelta_));
    rb.setLinearFactor(Factors(body.FreezePosition()));
    rb.setAngularFactor(Factors(body.FreezeRotation()));
    rb.setSleepingThresholds(kSleepSpeed, kSleepSpeed);

    const float inner = entry->collider ? entry->collider->innerRadius : 0.0f;
    if (body.ContinuousCollision()) {
        // Unset values follow the collider's size: an inner radius of 0.5 gives a threshold of
        // 0.25 and a swept sphere of 0.45.
        const float threshold = body.CcdMotionThreshold() > 0.0f ? body.CcdMotionThreshold() : 0.5f * inner;
        const float radius = body.CcdSweptSphereRadius() > 0.0f ? body.CcdSweptSphereRadius() : 0.9f * inner;
        // Bullet treats a zero threshold as off, so a body without a usable radius does no
        // continuous test.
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
        // The flag keeps later world gravity changes away from this body, and the zero vector
        // clears what it had been given before.
        rb.setFlags(flags | BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(btVector3(0, 0, 0));
    }
}

std::size_t PhysicsWorldImpl::BodyCount() const { return bodies_.size(); }

// ---- The step --------------------------------------------------------------------------------

void PhysicsWorldImpl::Step(float dt)
{
    if (!(dt > 0.0f)) return;
    // Damping is computed for one step length, so a different dt means setting it again on each
    // body.
    if (dt != stepDelta_) {
        stepDelta_ = dt;
        for (auto& body : bodies_) ApplyBodySettings(*body->component);
    }
    RefreshFreshStatics();
    SyncBodiesBeforeStep();
    // With zero substeps Bullet advances exactly once by dt and keeps no leftover time for the
    // next call.
    world_->stepSimulation(dt, 0, dt);
    for (ColliderEntry* e : fresh_) e->fresh = false;
    fresh_.clear();
    // Comes before the contact callbacks so that they see the transforms as this step left them.
    WriteBackBodies();
    contacts_.GatherTouches();
    contacts_.SweepTriggers(bodies_);
    contacts_.ReportStartedTouches();
}

// Queries call this too but do not empty the list, so a new static follows its object's transform
// until the first step has run.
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
            // An exact comparison works because the stored values were read from this same
            // transform; any difference means something else moved it.
            if (p != body->lastPosition || q != body->lastRotation) {
                const btTransform pose(ToBt(q), ToBt(p));
                rb.setWorldTransform(pose);
                rb.setInterpolationWorldTransform(pose);
                // Wakes a sleeping body, which would otherwise hang where it was put.
                rb.activate(true);
                body->lastPosition = p;
                body->lastRotation = q;
            }
        }
        // Recorded after a moved body has been placed, so the start of the step is its new pose
        // and the jump is not part of its path.
        body->stepStart = rb.getWorldTransform();
        body->stepStartVelocity = ToGlm(rb.getLinearVelocity());
    }
}

void PhysicsWorldImpl::WriteBackBodies()
{
    for (auto& body : bodies_) {
        // Kinematic bodies are skipped because their transforms drive Bullet, and sleeping ones
        // because they are not being moved.
        if (!body->rb || body->component->IsKinematic() || !body->rb->isActive()) continue;
        const btTransform& pose = body->rb->getWorldTransform();
        Transform& t = body->component->Object().GetTransform();
        t.SetPosition(ToGlm(pose.getOrigin()));
        t.SetRotation(ToGlm(pose.getRotation()));
        // Reads the transform back instead of copying Bullet's pose, since rounding in the
        // conversion could otherwise look like a move by game code next step.
        body->lastPosition = t.Position();
        body->lastRotation = t.Rotation();
    }
}

// ---- Queries ---------------------------------------------------------------------------------

glm::vec3 PhysicsWorldImpl::Gravity() const { return ToGlm(world_->getGravity()); }

void PhysicsWorldImpl::SetGravity(glm::vec3 gravity)
{
    // A NaN or infinite value would spread through the velocities into the positions of the
    // bodies.
    if (!Finite(gravity)) {
        Log::Warning("Physics gravity must be finite; it stays as it was");
        return;
    }
    world_->setGravity(ToBt(gravity)); // every body that uses gravity takes it
}

void PhysicsWorldImpl::OverlapSphere(glm::vec3 centre, float radius, std::vector<Collider*>& out)
{
    // Places statics added since the last step where their objects are now, so that the query can
    // find them there.
    RefreshFreshStatics();
    queries_.OverlapSphere(centre, radius, out);
}

bool PhysicsWorldImpl::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, RaycastHit& hit,
                               bool hitTriggers)
{
    RefreshFreshStatics();
    return queries_.Raycast(origin, direction, maxDistance, hit, hitTriggers);
}

} // namespace Engine
