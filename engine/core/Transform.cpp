/*
 * Converts between local and world space by recursing through the parents up to the root. Nothing
 * is cached, so a parent's change shows in the next query, and each query costs one walk up the
 * chain. Setters with world values store the local value that gives the requested one under the
 * current parent.
 */
#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"

namespace Engine {

const Transform* Transform::ParentTransform() const
{
    const SceneObject* parent = owner_->Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

void Transform::SetLocalEulerAngles(glm::vec3 degrees)
{
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // The right factor acts first. With (90, 90, 0), x turns +z to -y and y leaves it there; the
    // opposite order would end at +x.
    localRotation_ = glm::normalize(qy * qx * qz);
}

glm::vec3 Transform::LocalEulerAngles() const { return glm::degrees(glm::eulerAngles(localRotation_)); }

glm::vec3 Transform::Position() const
{
    const Transform* parent = ParentTransform();
    return parent ? glm::vec3(parent->LocalToWorld() * glm::vec4(localPosition_, 1.0f)) : localPosition_;
}

void Transform::SetPosition(glm::vec3 world)
{
    const Transform* parent = ParentTransform();
    localPosition_ = parent ? glm::vec3(parent->WorldToLocal() * glm::vec4(world, 1.0f)) : world;
}

glm::quat Transform::Rotation() const
{
    const Transform* parent = ParentTransform();
    return parent ? glm::normalize(parent->Rotation() * localRotation_) : localRotation_;
}

void Transform::SetRotation(glm::quat world)
{
    const Transform* parent = ParentTransform();
    // Solves parent * local = world for local: under a parent turned 30 degrees about y, a world
    // turn of 90 is stored as 60.
    localRotation_ = glm::normalize(parent ? glm::inverse(parent->Rotation()) * world : world);
}

glm::vec3 Transform::LossyScale() const
{
    const Transform* parent = ParentTransform();
    // Multiplies per axis and ignores rotation, so it is exact only while no rotated child sits
    // under a non-uniform scale.
    return parent ? parent->LossyScale() * localScale_ : localScale_;
}

glm::mat4 Transform::LocalMatrix() const
{
    // Scale acts first, then rotation, then translation: unrotated, with scale 2 and position x =
    // 5, local x = 1 lands at 7.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

glm::mat4 Transform::LocalToWorld() const
{
    const Transform* parent = ParentTransform();
    return parent ? parent->LocalToWorld() * LocalMatrix() : LocalMatrix();
}

glm::mat4 Transform::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

glm::vec3 Transform::TransformPoint(glm::vec3 local) const
{
    return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const
{
    return glm::vec3(WorldToLocal() * glm::vec4(world, 1.0f));
}

// Built from rotation alone, so scale does not change the length of the axes.
glm::vec3 Transform::Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::Right() const { return Rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::Up() const { return Rotation() * glm::vec3(0, 1, 0); }

} // namespace Engine
