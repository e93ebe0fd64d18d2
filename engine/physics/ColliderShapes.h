#pragma once
// Internal to engine/physics: the Bullet shape of each collider, built from its kind, size,
// centre and the object's scale at the time. Meshes are turned into Bullet data once and shared
// by every collider that uses them while any still does.
#include <memory>
#include <unordered_map>

#include <btBulletCollisionCommon.h>

#include "engine/physics/PhysicsEntries.h"

namespace Engine::detail {

class ColliderShapes {
public:
    ColliderShapes();
    ~ColliderShapes();
    ColliderShapes(const ColliderShapes&) = delete;
    ColliderShapes& operator=(const ColliderShapes&) = delete;

    // Fills the entry's shapes; false (and no shape) when the collider has no usable geometry.
    bool BuildShape(ColliderEntry& entry);
    void ReleaseShape(ColliderEntry& entry);
    // Forgets every cached mesh; only once no collider holds a shape.
    void Clear();

private:
    struct CachedMesh;

    btCollisionShape* MeshShape(const std::shared_ptr<const PhysicsMesh>& mesh, const PhysicsMesh*& key);
    void ReleaseMesh(const PhysicsMesh* key);

    std::unordered_map<const PhysicsMesh*, std::unique_ptr<CachedMesh>> meshes_;
};

} // namespace Engine::detail
