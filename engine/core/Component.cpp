/*
 * Keeps a component's enabled state in step with its hooks and ties its routines to its lifetime.
 * The owning object must be attached before the scene or transform is reached, so a constructor
 * cannot use them.
 */
#include "engine/core/Component.h"

#include "engine/core/Scene.h"

namespace Engine {

Component::Component() : life_(std::make_shared<const int>(0)) {}

Component::~Component()
{
    // Stopping the routines here keeps them from outliving the component they belong to.
    if (object_) object_->GetScene().Routines().StopAllOwnedBy(this, true);
}

Transform& Component::GetTransform() const { return object_->GetTransform(); }
Scene& Component::GetScene() const { return object_->GetScene(); }

// Reaching the base version shows that the tick was not overridden, and the bit records that.
void Component::OnUpdate() { unusedTicks_ |= kFrameTick; }
void Component::OnFixedUpdate() { unusedTicks_ |= kFixedTick; }
void Component::OnLateUpdate() { unusedTicks_ |= kLateTick; }

bool Component::IsActiveAndEnabled() const
{
    return enabled_ && !destroyed_ && object_ && object_->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled)
{
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!created_ || !object_ || !object_->ActiveInHierarchy() || destroyed_) return;
    // The notified flag keeps OnEnable and OnDisable strictly alternating.
    if (enabled && !enabledNotified_) {
        enabledNotified_ = true;
        OnEnable();
    } else if (!enabled && enabledNotified_) {
        enabledNotified_ = false;
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine routine)
{
    if (destroyed_) return {};
    return GetScene().Routines().Start(std::move(routine), this, life_);
}

void Component::StopRoutine(const RoutineHandle& routine) { routine.Stop(); }

void Component::StopAllRoutines() { GetScene().Routines().StopAllOwnedBy(this); }

} // namespace Engine
