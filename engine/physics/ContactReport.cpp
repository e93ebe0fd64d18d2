/*
 * Turns the contacts of a physics step into enter callbacks for pairs that have just started to
 * touch. GatherTouches collects Bullet's manifolds, SweepTriggers adds triggers passed on the way,
 * and ReportStartedTouches merges the two, compares them with the previous step's pairs and
 * dispatches the new ones. They must run in that order, because GatherTouches empties the list the
 * other two use. A pair missing from one step is forgotten, so touching again later is reported
 * again.
 */
#include "engine/physics/ContactReport.h"

#include <algorithm>

#include "engine/core/Contact.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BulletSupport.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/StaticColliders.h"

namespace Engine::detail {
namespace {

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
        // A solid body looks only for triggers here, since solid contacts come from the manifolds;
        // a trigger body accepts solids too.
        return selfIsTrigger || IsTriggerObject(other);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override
    {
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        ColliderEntry* entry = resolve(result.m_hitCollisionObject, child);
        // One collider can be hit more than once, for instance on several triangles of a mesh, but
        // counts as one touch.
        if (entry && std::find(hits->begin(), hits->end(), entry) == hits->end()) hits->push_back(entry);
        return m_closestHitFraction; // keep the whole path: every trigger on it counts
    }
};

} // namespace

ContactReport::ContactReport(btDiscreteDynamicsWorld& world) : world_(world) {}

// Two colliders of the same object are never reported. A trigger pair needs a body on at least one
// side, while a solid pair needs a dynamic one, so a kinematic body against a static collider
// stays silent.
bool ContactReport::Reportable(const ColliderEntry& a, const ColliderEntry& b)
{
    if (a.collider->IsDestroyed() || b.collider->IsDestroyed()) return false;
    if (&a.collider->Object() == &b.collider->Object()) return false;
    if (a.collider->IsTrigger() || b.collider->IsTrigger()) return HasBody(a) || HasBody(b);
    return IsDynamic(a) || IsDynamic(b);
}

void ContactReport::AddTouch(ColliderEntry& a, ColliderEntry& b, const btManifoldPoint* point)
{
    if (!Reportable(a, b)) return;
    Touch t;
    // The smaller serial goes first, so a pair has the same key whichever way round Bullet lists
    // it: 7 and 3 give {3, 7}.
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
        // normalOnA points towards the first collider of the key, so it flips when the sides were
        // swapped.
        t.normalOnA = swap ? -n : n;
    }
    // Velocities as the contact began, before this step's contact response.
    if (HasBody(first)) t.velocityA = first.body->stepStartVelocity;
    if (HasBody(second)) t.velocityB = second.body->stepStartVelocity;
    // No point means the sweep found the pair. Such a pair includes a trigger, for which Dispatch
    // works out point and normal itself.
    t.swept = point == nullptr;
    touches_.push_back(t);
}

void ContactReport::GatherTouches()
{
    touches_.clear();
    const int count = world_.getDispatcher()->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = world_.getDispatcher()->getManifoldByIndexInternal(i);
        // Bullet keeps a manifold while two bounding boxes overlap, even when the shapes do not
        // touch.
        if (m->getNumContacts() == 0) continue;
        const btManifoldPoint& point = m->getContactPoint(0);
        ColliderEntry* a = StaticColliders::Resolve(m->getBody0(), point.m_index0);
        ColliderEntry* b = StaticColliders::Resolve(m->getBody1(), point.m_index1);
        if (a && b) AddTouch(*a, *b, &point);
    }
}

void ContactReport::SweepTriggers(const std::vector<std::unique_ptr<BodyEntry>>& bodies)
{
    for (auto& body : bodies) {
        // Kinematic and sleeping bodies are not swept; their touches come from the manifolds
        // alone.
        if (!body->rb || body->component->IsKinematic() || !body->rb->isActive()) continue;
        ColliderEntry& self = *body->collider;
        if (!self.sweepShape) continue;
        // The offset moves the pose from the body's origin to the shape's centre, as sweepShape is
        // the primitive without its compound.
        const btTransform from = body->stepStart * self.sweepOffset;
        btTransform to = body->rb->getWorldTransform() * self.sweepOffset;
        // The limit is on the squared distance: a move under 0.00001 units is not worth a sweep.
        if ((to.getOrigin() - from.getOrigin()).length2() < btScalar(1e-10)) continue;
        // Sweeps in a straight line with the starting orientation; turning during the step is not
        // followed.
        to.setBasis(from.getBasis());

        sweepHits_.clear();
        TriggerSweep sweep;
        sweep.self = body->rb.get();
        sweep.selfIsTrigger = self.collider->IsTrigger();
        sweep.hits = &sweepHits_;
        sweep.resolve = &StaticColliders::Resolve;
        // Uses the body's own group and mask, so the sweep meets only what the body's filter lets
        // it meet.
        sweep.m_collisionFilterGroup = body->rb->getBroadphaseHandle()->m_collisionFilterGroup;
        sweep.m_collisionFilterMask = body->rb->getBroadphaseHandle()->m_collisionFilterMask;
        world_.convexSweepTest(self.sweepShape, from, to, sweep);
        for (ColliderEntry* hit : sweepHits_) AddTouch(self, *hit, nullptr);
    }
}

void ContactReport::ReportStartedTouches()
{
    // A pair found both ways keeps its manifold entry, which knows the contact point.
    std::sort(touches_.begin(), touches_.end(),
              [](const Touch& x, const Touch& y) { return x.key != y.key ? x.key < y.key : (!x.swept && y.swept); });
    // std::unique keeps the first of equal keys, which the sort made the manifold's entry.
    touches_.erase(
        std::unique(touches_.begin(), touches_.end(), [](const Touch& x, const Touch& y) { return x.key == y.key; }),
        touches_.end());
    started_.clear();
    nextTouching_.clear();
    for (const Touch& t : touches_) {
        // touches_ is sorted by key, so this list is too, as binary_search needs in the next step.
        // With {1,2} and {1,5} touching before and {1,2} and {2,3} now, only {2,3} has started and
        // {1,5} is dropped.
        nextTouching_.push_back(t.key);
        if (!std::binary_search(touching_.begin(), touching_.end(), t.key)) started_.push_back(t);
    }
    // Swapped before the callbacks run, so a collider removed by one of them is erased from the
    // current pairs.
    touching_.swap(nextTouching_);
    for (const Touch& t : started_) Dispatch(t);
}

void ContactReport::Dispatch(const Touch& t)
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
        // Each side sees its own velocity minus the other's: at 5 along x against a static
        // collider, one gets 5 and the other -5.
        c.relativeVelocity = selfVelocity - otherVelocity;
        if (t.trigger) {
            c.point = other.GetTransform().Position();
            const glm::vec3 away = self.GetTransform().Position() - c.point;
            // With both objects at the same position there is no direction to normalize, so up is
            // used.
            c.normal = glm::dot(away, away) > 0.0f ? glm::normalize(away) : glm::vec3(0, 1, 0);
        } else {
            c.point = t.point;
            c.normal = normal;
        }
        return c;
    };
    // Both contacts are filled in before either callback, which could move or change the objects
    // they describe.
    const Contact forA = contactFor(b, t.normalOnA, t.velocityA, t.velocityB, a);
    const Contact forB = contactFor(a, -t.normalOnA, t.velocityB, t.velocityA, b);
    if (t.trigger) {
        a.SendTriggerEnter(forA);
        // The first callback may have taken b out of the world.
        if (t.b->InWorld()) b.SendTriggerEnter(forB);
    } else {
        a.SendCollisionEnter(forA);
        if (t.b->InWorld()) b.SendCollisionEnter(forB);
    }
}

void ContactReport::ForgetTouches(std::uint64_t serial)
{
    // Without this, a collider that leaves and comes back between steps would still count as
    // touching and get no new report. Erasing keeps the list sorted.
    std::erase_if(touching_, [serial](const auto& key) { return key.first == serial || key.second == serial; });
}

void ContactReport::Clear()
{
    touching_.clear();
    touches_.clear();
}

} // namespace Engine::detail
