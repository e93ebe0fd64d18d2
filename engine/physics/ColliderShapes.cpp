/*
 * Builds the Bullet shape of a collider entry and takes it apart again. BuildShape scales the
 * collider's geometry into a primitive and, when the centre is off the origin, wraps that in a
 * compound. Mesh data comes from a cache that counts its users. ReleaseShape must run before an
 * entry is built again, because BuildShape does not clear old shapes or give back the old mesh's
 * count.
 */
#include "engine/physics/ColliderShapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>

#include "engine/core/Log.h"
#include "engine/physics/BulletSupport.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsMesh.h"

namespace Engine::detail {
namespace {

constexpr float kBoxMargin = 0.04f;

} // namespace

// One mesh's Bullet data, shared by every collider that uses the mesh.
struct ColliderShapes::CachedMesh {
    std::shared_ptr<const PhysicsMesh> mesh; // keeps the vertex and index memory alive
    // Members are destroyed last to first, so the shape goes before the arrays it reads, and the
    // arrays before the mesh memory they point into.
    std::unique_ptr<btTriangleIndexVertexArray> arrays;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
    std::unique_ptr<btTriangleInfoMap> edges;
    int users = 0;
};

// Defined here, where CachedMesh is complete, as the map's unique_ptr needs.
ColliderShapes::ColliderShapes() = default;
ColliderShapes::~ColliderShapes() = default;

void ColliderShapes::Clear() { meshes_.clear(); }

bool ColliderShapes::BuildShape(ColliderEntry& entry)
{
    const Collider& c = *entry.collider;
    const ColliderShape s = c.Shape();
    const glm::vec3 rawScale = c.Object().GetTransform().LossyScale();
    // Sizes need the magnitude of a mirrored (negative) scale; the centre further down uses the
    // signed one.
    const glm::vec3 scale = glm::abs(rawScale);
    entry.builtScale = rawScale;
    bool convex = true;

    switch (s.kind) {
    case ColliderShape::Kind::Sphere: {
        // A sphere cannot be stretched, so the largest axis decides: radius 0.5 at scale (1, 2, 1)
        // becomes 1.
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
            // With a smallest half extent of 0.05 the margin is 0.025; from 0.08 upwards it is the
            // full 0.04.
            box->setMargin(std::min(kBoxMargin, 0.5f * MinComponent(half))); // thin boxes stay thin
            entry.primitive = std::move(box);
            entry.innerRadius = MinComponent(half);
        }
        break;
    }
    case ColliderShape::Kind::Capsule: {
        const int axis = std::clamp(s.axis, 0, 2);
        // The two axes across the capsule; for axis 2 these are 0 and 1.
        const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
        const float r = s.radius * across;
        // Bullet's capsule height leaves out the caps: height 2 and radius 0.5 at scale 1 give 1.
        // Height 0.6 would give -0.4, which becomes 0 and so a sphere.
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
            // Called only once the mesh is known to be usable, since it counts a user and sets
            // meshKey for ReleaseShape to undo.
            btCollisionShape* base = MeshShape(s.mesh, entry.meshKey);
            // The scale sits in a wrapper owned by this entry, so colliders of different scales
            // can share the same mesh shape.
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
    // Bullet sweeps only convex shapes, so the bare primitive is kept for that with its offset
    // apart; a mesh has none.
    entry.sweepShape = convex ? static_cast<btConvexShape*>(entry.primitive.get()) : nullptr;
    entry.sweepOffset = btTransform::getIdentity();
    // A centre of (1, 0, 0) at scale (-2, 1, 1) lands at (-2, 0, 0), on the mirrored side.
    const glm::vec3 centre = c.Center() * rawScale;
    if (centre != glm::vec3(0.0f)) {
        entry.offsetShape = std::make_unique<btCompoundShape>(false, 1);
        entry.sweepOffset = btTransform(btQuaternion::getIdentity(), ToBt(centre));
        entry.offsetShape->addChildShape(entry.sweepOffset, entry.primitive.get());
        entry.shape = entry.offsetShape.get();
    }
    return true;
}

void ColliderShapes::ReleaseShape(ColliderEntry& entry)
{
    entry.shape = nullptr;
    entry.sweepShape = nullptr;
    // The compound points to the primitive, and a mesh primitive to the cached shape, so they are
    // released in that order.
    entry.offsetShape.reset();
    entry.primitive.reset();
    if (entry.meshKey) ReleaseMesh(entry.meshKey);
    entry.meshKey = nullptr;
}

btCollisionShape* ColliderShapes::MeshShape(const std::shared_ptr<const PhysicsMesh>& mesh, const PhysicsMesh*& key)
{
    key = mesh.get();
    auto& slot = meshes_[key];
    if (!slot) {
        slot = std::make_unique<CachedMesh>();
        // Holding the mesh also keeps its address, the cache key, from being reused by another
        // mesh while this slot exists.
        slot->mesh = mesh;
        btIndexedMesh part;
        part.m_numTriangles = static_cast<int>(mesh->TriangleCount());
        // Bullet keeps these pointers and strides and does not copy the data.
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
        // Records how neighbouring triangles meet, so that contacts on edges inside the surface
        // can be corrected.
        btGenerateInternalEdgeInfo(slot->shape.get(), slot->edges.get());
    }
    ++slot->users;
    return slot->shape.get();
}

void ColliderShapes::ReleaseMesh(const PhysicsMesh* key)
{
    auto it = meshes_.find(key);
    // The last user drops the Bullet data and the cache's hold on the mesh.
    if (it != meshes_.end() && --it->second->users <= 0) meshes_.erase(it);
}
} // namespace Engine::detail
