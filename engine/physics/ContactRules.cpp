#include "engine/physics/ContactRules.h"

#include <btBulletCollisionCommon.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>

namespace Engine::detail {
namespace {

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

} // namespace

void InstallContactRules()
{
    gCalculateCombinedRestitutionCallback = &AverageRestitution;
    gCalculateCombinedFrictionCallback = &AverageFriction;
    gContactAddedCallback = &SmoothMeshEdges;
}

} // namespace Engine::detail
