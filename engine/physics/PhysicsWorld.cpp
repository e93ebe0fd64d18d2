/*
 * Forwards the public physics interface to PhysicsWorldImpl, which holds the Bullet objects and
 * does the work, so users of the header need no Bullet headers.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/PhysicsWorldImpl.h"

namespace Engine {

PhysicsWorld::PhysicsWorld(Scene& scene) : impl_(std::make_unique<PhysicsWorldImpl>(scene))
{
    impl_->AdoptSceneComponents();
}

// Defined here because unique_ptr needs the complete PhysicsWorldImpl type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::FixedStep(float fixedDelta) { impl_->Step(fixedDelta); }

// Detaches the components too, so colliders and bodies that outlive this call no longer point at
// the world.
void PhysicsWorld::Shutdown() { impl_->Clear(); }

glm::vec3 PhysicsWorld::Gravity() const { return impl_->Gravity(); }

void PhysicsWorld::SetGravity(glm::vec3 gravity) { impl_->SetGravity(gravity); }

std::vector<Collider*> PhysicsWorld::OverlapSphere(glm::vec3 centre, float radius)
{
    std::vector<Collider*> out;
    impl_->OverlapSphere(centre, radius, out);
    return out;
}

void PhysicsWorld::OverlapSphere(glm::vec3 centre, float radius, std::vector<Collider*>& out)
{
    // Clears `out` first, so a caller can reuse one vector between queries.
    impl_->OverlapSphere(centre, radius, out);
}

bool PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, RaycastHit& hit, bool hitTriggers)
{
    return impl_->Raycast(origin, direction, maxDistance, hit, hitTriggers);
}

void PhysicsWorld::SyncStaticColliders() { impl_->SyncAllStatics(); }

std::size_t PhysicsWorld::ColliderCount() const { return impl_->ColliderCount(); }

std::size_t PhysicsWorld::BodyCount() const { return impl_->BodyCount(); }

} // namespace Engine
