/*
 * Moves virtual cameras towards their follow and look-at targets and keeps the result as the state
 * the brain reads. UpdateState() and RefreshState() both run Step(), the first with the frame's
 * delta and at most once a frame, the second without time passing. Step() settles the position
 * before it aims. The enabled cameras of all scenes share one registry and one stamp counter, so
 * code that reads the registry has to filter by scene.
 */
#include "engine/camera/VirtualCamera.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace Engine {
namespace {

constexpr float kLnHundred = 4.605170186f; // ln(100): 99% of a gap closes in `damping` seconds

// Holds plain pointers that OnEnable() adds and OnDisable() removes. EnabledCameras() hands out
// this very vector, so enabling or disabling a camera while looping over it would upset the loop.
std::vector<VirtualCamera*>& Registry()
{
    static std::vector<VirtualCamera*> cameras;
    return cameras;
}

// The first stamp is 1, above the 0 a camera holds before it is first prioritised.
std::uint64_t NextStamp()
{
    static std::uint64_t stamp = 0;
    return ++stamp;
}

float Approach(float current, float target, float damping, float dt)
{
    if (damping <= 0.0f) return target;
    // The share of the gap that is kept depends only on elapsed time, so for a resting target two
    // steps of 0.25 s equal one of 0.5 s. With damping 0.5 and dt 0.5 a gap of 10 shrinks to 0.1.
    const float kept = std::exp(-kLnHundred * dt / damping);
    return target + (current - target) * kept;
}

bool UsableDamping(float seconds)
{
    if (std::isfinite(seconds) && seconds >= 0.0f) return true;
    Log::Warning("VirtualCamera damping must be a finite number of seconds of at least 0; it stays as it was");
    return false;
}

// +z towards `direction`, world up kept up (another up when looking straight up or down).
glm::quat Facing(glm::vec3 direction)
{
    const glm::vec3 d = glm::normalize(direction);
    // Within about 2.6 degrees of the vertical, world up is almost parallel to the direction and
    // would not fix the sideways axis reliably.
    const glm::vec3 up = std::abs(d.y) > 0.999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    return glm::quatLookAtLH(d, up);
}

// Turns `from` towards `to`: eased by `damping` seconds, then capped at `maxRate` degrees a second.
glm::quat Turn(glm::quat from, glm::quat to, float damping, float maxRate, float dt)
{
    // A quaternion and its negative are the same rotation; flipping the sign makes the slerp take
    // the shorter arc.
    if (glm::dot(from, to) < 0.0f) to = -to;
    float t = damping > 0.0f ? 1.0f - std::exp(-kLnHundred * dt / damping) : 1.0f;
    if (maxRate > 0.0f) {
        const float angle = glm::degrees(glm::angle(glm::normalize(glm::inverse(from) * to)));
        const float allowed = maxRate * dt;
        // With a 90 degree turn and t at 0.5 the step would be 45 degrees; at 60 degrees a second
        // over 0.5 s only 30 are allowed, so t becomes 1/3. The angle is above 0 here because
        // `allowed` is not negative.
        if (angle * t > allowed) t = allowed / angle;
    }
    return glm::normalize(glm::slerp(from, to, std::clamp(t, 0.0f, 1.0f)));
}

} // namespace

void VirtualCamera::SetLookDamping(float seconds)
{
    if (UsableDamping(seconds)) lookDamping_ = seconds;
}

void VirtualCamera::SetMaxTurnRate(float degreesPerSecond)
{
    if (std::isfinite(degreesPerSecond) && degreesPerSecond >= 0.0f) {
        maxTurnRate_ = degreesPerSecond;
        return;
    }
    Log::Warning(
        "VirtualCamera turn rate must be a finite number of degrees a second of at least 0; it stays as it was");
}

void VirtualCamera::SetFieldOfView(float degrees)
{
    // Testing for the valid range and negating it refuses NaN too.
    if (!(degrees > 0.0f && degrees < 180.0f)) {
        Log::Warning("VirtualCamera field of view must be between 0 and 180 degrees; it stays as it was");
        return;
    }
    fieldOfView_ = degrees;
}

void VirtualCamera::SetDamping(glm::vec3 seconds)
{
    // All or nothing: one bad axis leaves all three as they were.
    if (UsableDamping(seconds.x) && UsableDamping(seconds.y) && UsableDamping(seconds.z)) damping_ = seconds;
}

void VirtualCamera::SetXDamping(float seconds)
{
    if (UsableDamping(seconds)) damping_.x = seconds;
}

void VirtualCamera::SetYDamping(float seconds)
{
    if (UsableDamping(seconds)) damping_.y = seconds;
}

void VirtualCamera::SetZDamping(float seconds)
{
    if (UsableDamping(seconds)) damping_.z = seconds;
}

void VirtualCamera::UpdateState()
{
    const std::int64_t frame = GetScene().Time().FrameCount();
    // The brain and the camera's own late tick both call this; a second step would apply the same
    // frame's delta twice.
    if (frame == updatedFrame_) return;
    updatedFrame_ = frame;
    Step(GetScene().Time().FrameDelta());
}

// Leaves updatedFrame_ alone, so a refresh does not use up the frame's timed update.
void VirtualCamera::RefreshState() { Step(0.0f); }

void VirtualCamera::Step(float dt)
{
    Transform& t = GetTransform();
    glm::vec3 position = t.Position();
    if (const SceneObject* target = follow_.Get()) {
        const glm::vec3 goal = target->GetTransform().Position() + followOffset_;
        if (snapPending_) {
            position = goal;
        } else {
            for (int axis = 0; axis < 3; ++axis)
                position[axis] = Approach(position[axis], goal[axis], damping_[axis], dt);
        }
        t.SetPosition(position);
    }
    glm::quat rotation = t.Rotation();
    if (const SceneObject* target = lookAt_.Get()) {
        // Aims from the position just computed, so the view does not trail the camera's own move
        // by a step.
        const glm::vec3 towards = target->GetTransform().Position() - position;
        // A target practically at the camera's position gives no direction to normalise, so the
        // rotation is kept.
        if (glm::dot(towards, towards) > 1e-10f) {
            const glm::quat goal = Facing(towards);
            const bool eased = !snapPending_ && dt > 0.0f && (lookDamping_ > 0.0f || maxTurnRate_ > 0.0f);
            rotation = eased ? Turn(rotation, goal, lookDamping_, maxTurnRate_, dt) : goal;
            t.SetRotation(rotation);
        }
    }
    if (follow_.Get()) snapPending_ = false; // a camera enabled before its target jumps once it has one
    // A field of view set since the last step reaches State() only here.
    state_ = CameraState{position, rotation, fieldOfView_};
}

void VirtualCamera::Prioritize() { activationStamp_ = NextStamp(); }

const std::vector<VirtualCamera*>& VirtualCamera::EnabledCameras() { return Registry(); }

void VirtualCamera::OnEnable()
{
    snapPending_ = true;
    Prioritize();
    Registry().push_back(this);
    // Comes after the snap flag is set, so State() already reflects the targets when a timeline
    // enables a camera and shows it at once.
    RefreshState();
}

void VirtualCamera::OnDisable() { std::erase(Registry(), this); }

void VirtualCamera::Describe(nlohmann::json& out) const
{
    out["priority"] = priority_;
    out["fieldOfView"] = fieldOfView_;
    out["damping"] = {damping_.x, damping_.y, damping_.z};
    out["lookDamping"] = lookDamping_;
    out["maxTurnRate"] = maxTurnRate_;
    const SceneObject* follow = follow_.Get();
    const SceneObject* lookAt = lookAt_.Get();
    out["follow"] = follow ? follow->Name() : std::string();
    out["lookAt"] = lookAt ? lookAt->Name() : std::string();
    out["position"] = {state_.position.x, state_.position.y, state_.position.z};
}

} // namespace Engine
