#pragma once
// A candidate view for the CameraBrain. Its state (position, rotation, field of view) is its own
// transform, moved by its follow and look-at targets; the brain shows the live one.
//
// Follow: the camera goes to the follow target's world position plus a world-space offset. Each
// world axis has its own damping in seconds: 0 follows exactly; d > 0 approaches exponentially,
// frame-rate independent, covering 99% of a sudden jump of the target in d seconds (a target
// moving at speed v is trailed by about v * d / 4.6 along that axis).
// Look-at: the camera turns its +z axis to the look-at target, world up kept up. Without one it
// keeps its transform's rotation. A look damping d > 0 turns it towards the target the same way
// the follow approaches (99% of a sudden turn in d seconds), and a turn-rate limit caps how many
// degrees a second it may turn, so a target that leaps (a ball struck from rest) is swung to,
// never cut to. Both are 0 (off) by default; a jump to the targets ignores them.
//
// The state is updated once per frame at the late tick (stage 6b), on the scene's scaled clock
// (the brain may bring it up to date first in the same frame). A camera jumps straight to its
// targets on its first update after being enabled.
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/camera/CameraState.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Engine {

class SceneObject;

class VirtualCamera final : public Component {
public:
    int Priority() const { return priority_; }
    void SetPriority(int priority) { priority_ = priority; }
    float FieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees); // (0, 180); other values are logged and ignored

    SceneObject* Follow() const { return follow_.Get(); }
    void SetFollow(Handle<SceneObject> target) { follow_ = target; }
    glm::vec3 FollowOffset() const { return followOffset_; }
    void SetFollowOffset(glm::vec3 offset) { followOffset_ = offset; }
    glm::vec3 Damping() const { return damping_; } // seconds per world axis
    void SetDamping(glm::vec3 seconds);
    float XDamping() const { return damping_.x; }
    float YDamping() const { return damping_.y; }
    float ZDamping() const { return damping_.z; }
    void SetXDamping(float seconds);
    void SetYDamping(float seconds);
    void SetZDamping(float seconds);

    SceneObject* LookAt() const { return lookAt_.Get(); }
    void SetLookAt(Handle<SceneObject> target) { lookAt_ = target; }
    float LookDamping() const { return lookDamping_; }
    void SetLookDamping(float seconds);
    float MaxTurnRate() const { return maxTurnRate_; } // degrees per second, 0 = no limit
    void SetMaxTurnRate(float degreesPerSecond);

    // The next update jumps to the targets instead of approaching them.
    void SnapToTargets() { snapPending_ = true; }

    const CameraState& State() const { return state_; }
    // Brings the state up to date for this frame (once per frame; later calls do nothing).
    void UpdateState();
    // Applies targets and pending jumps without letting time pass (damped axes stay put).
    void RefreshState();

    // Ties between cameras of equal priority go to the higher stamp: the most recently enabled
    // or prioritised camera.
    std::uint64_t ActivationStamp() const { return activationStamp_; }
    void Prioritize();

    // Every enabled virtual camera of every scene, in no particular order.
    static const std::vector<VirtualCamera*>& EnabledCameras();

    void OnEnable() override;
    void OnDisable() override;
    // Late tick (stage 6b, scaled time): UpdateState.
    void OnLateUpdate() override { UpdateState(); }
    std::string_view TypeName() const override { return "VirtualCamera"; }
    void Describe(nlohmann::json& out) const override;

private:
    void Step(float dt);

    int priority_ = 10;
    float fieldOfView_ = 60.0f;
    Handle<SceneObject> follow_;
    glm::vec3 followOffset_{0.0f};
    glm::vec3 damping_{0.0f};
    Handle<SceneObject> lookAt_;
    float lookDamping_ = 0.0f;
    float maxTurnRate_ = 0.0f;
    CameraState state_;
    bool snapPending_ = true;
    std::int64_t updatedFrame_ = -1;
    std::uint64_t activationStamp_ = 0;
};

} // namespace Engine
