/*
 * Derives a collider's broadphase group and mask from its trigger flag and its body, and tells
 * whether that body is simulated and dynamic.
 */
#include "engine/physics/PhysicsEntries.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace Engine::detail {

void FilterFor(const ColliderEntry& entry, int& group, int& mask)
{
    const bool trigger = entry.collider->IsTrigger();
    if (!entry.body) {
        group = trigger ? kStaticTriggerGroup : kStaticGroup;
        mask = kDynamicGroup | kKinematicGroup;
    } else if (entry.body->component->IsKinematic()) {
        group = kKinematicGroup;
        // Bullet pairs two objects only when each mask accepts the other's group, so this static
        // bit lets kinematic triggers meet static solids.
        mask = kDynamicGroup | kKinematicGroup | kStaticTriggerGroup | (trigger ? kStaticGroup : 0);
    } else {
        group = kDynamicGroup;
        mask = kAllGroups;
    }
}

bool HasBody(const ColliderEntry& entry) { return entry.body && entry.body->rb; }

bool IsDynamic(const ColliderEntry& entry) { return HasBody(entry) && !entry.body->component->IsKinematic(); }

} // namespace Engine::detail
