#pragma once
// Internal to engine/physics: conversions between the engine's glm values and Bullet's, and the
// small checks the physics sources share. Brings in Bullet, so only the physics sources include it.
#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/SceneObject.h"

namespace Engine::detail {

inline btVector3 ToBt(glm::vec3 v) { return {v.x, v.y, v.z}; }
inline glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

// The object's world pose, as Bullet holds it.
inline btTransform PoseOf(const SceneObject& object)
{
    const Transform& t = object.GetTransform();
    return btTransform(ToBt(t.Rotation()), ToBt(t.Position()));
}

inline bool Finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline float MaxComponent(glm::vec3 v) { return std::max(v.x, std::max(v.y, v.z)); }
inline float MinComponent(glm::vec3 v) { return std::min(v.x, std::min(v.y, v.z)); }

// A trigger's collision object: it reports contacts and pushes nothing.
inline bool IsTriggerObject(const btCollisionObject* o)
{
    return (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

} // namespace Engine::detail
