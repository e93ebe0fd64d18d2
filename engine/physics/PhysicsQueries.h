#pragma once
// Internal to engine/physics: the world's sphere overlap and ray queries (see PhysicsWorld.h for
// what they find). They read the world as it is: the caller first places the statics that
// entered this frame.
#include <memory>
#include <vector>

#include <btBulletCollisionCommon.h>

#include <glm/vec3.hpp>

#include "engine/physics/PhysicsEntries.h"
#include "engine/physics/RaycastHit.h"

namespace Engine::detail {

class PhysicsQueries {
public:
    explicit PhysicsQueries(btCollisionWorld& world);
    PhysicsQueries(const PhysicsQueries&) = delete;
    PhysicsQueries& operator=(const PhysicsQueries&) = delete;

    void OverlapSphere(glm::vec3 centre, float radius, std::vector<Collider*>& out);
    bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, RaycastHit& hit, bool hitTriggers);

private:
    btCollisionWorld& world_;
    std::unique_ptr<btSphereShape> querySphere_;
    std::unique_ptr<btCollisionObject> queryObject_;
    std::vector<ColliderEntry*> hits_;
};

} // namespace Engine::detail
