/*
 * Answers sphere overlaps and ray casts against the Bullet world and turns the objects hit back
 * into colliders. Both queries go through StaticColliders::Resolve, because one Bullet object can
 * stand for several colliders and the child index tells them apart. The overlap reuses one sphere,
 * one collision object and one hit list kept as members, so calls on the same instance must not
 * overlap in time.
 */
#include "engine/physics/PhysicsQueries.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/physics/BulletSupport.h"
#include "engine/physics/StaticColliders.h"

namespace Engine::detail {
namespace {

struct OverlapCollector final : btCollisionWorld::ContactResultCallback {
    std::vector<ColliderEntry*>* hits = nullptr;
    ColliderEntry* (*resolve)(const btCollisionObject*, int) = nullptr;

    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override
    {
        // The queried sphere may arrive as either side, so both are resolved and null results are
        // skipped. One collider can be added several times, once per contact point.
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
        // For a compound, Bullet passes the child's index in the triangle index field. Each
        // accepted hit is no farther than the last, so the value left at the end belongs to the
        // closest one.
        hitChild = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }
};

} // namespace

PhysicsQueries::PhysicsQueries(btCollisionWorld& world) : world_(world)
{
    querySphere_ = std::make_unique<btSphereShape>(btScalar(1));
    queryObject_ = std::make_unique<btCollisionObject>();
    queryObject_->setCollisionShape(querySphere_.get());
}

void PhysicsQueries::OverlapSphere(glm::vec3 centre, float radius, std::vector<Collider*>& out)
{
    out.clear();
    // Written as a negated comparison so that a NaN radius is refused too; out is already empty by
    // then.
    if (!(radius > 0.0f) || !std::isfinite(radius) || !Finite(centre)) return;
    querySphere_->setUnscaledRadius(radius);
    queryObject_->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
    hits_.clear();
    OverlapCollector collector;
    collector.hits = &hits_;
    collector.resolve = &StaticColliders::Resolve;
    // All bits are set because Bullet tests both directions: the sphere's group must also be in
    // the mask of the object it meets.
    collector.m_collisionFilterGroup = -1;
    collector.m_collisionFilterMask = -1;
    world_.contactTest(queryObject_.get(), collector);
    // Sorting by serial gives creation order and also puts repeats side by side, which std::unique
    // needs.
    std::sort(hits_.begin(), hits_.end(),
              [](const ColliderEntry* x, const ColliderEntry* y) { return x->serial < y->serial; });
    hits_.erase(std::unique(hits_.begin(), hits_.end()), hits_.end());
    for (ColliderEntry* e : hits_) out.push_back(e->collider);
}

bool PhysicsQueries::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, RaycastHit& hit,
                             bool hitTriggers)
{
    const float length = glm::length(direction);
    if (!(length > 0.0f) || !(maxDistance > 0.0f) || !Finite(origin) || !std::isfinite(maxDistance)) return false;
    const btVector3 from = ToBt(origin);
    // The direction may have any length: (0, 0, 2) with maxDistance 10 ends 10 units away, not 20.
    const btVector3 to = ToBt(origin + direction / length * maxDistance);
    ClosestHit ray(from, to, hitTriggers);
    ray.m_collisionFilterGroup = -1;
    world_.rayTest(from, to, ray);
    if (!ray.hasHit()) return false;
    const ColliderEntry* entry = StaticColliders::Resolve(ray.m_collisionObject, ray.hitChild);
    if (!entry) return false;
    hit.collider = entry->collider;
    hit.point = ToGlm(ray.m_hitPointWorld);
    hit.normal = ToGlm(ray.m_hitNormalWorld);
    // The fraction runs from 0 to 1 along the ray, so 0.25 of a maxDistance of 10 gives 2.5.
    hit.distance = ray.m_closestHitFraction * maxDistance;
    return true;
}
} // namespace Engine::detail
