#pragma once
// The scene's tweens: values moved from a start to an end over a duration in scaled game time.
//
// Timing: a tween advances at stage 6 of the frame with the scaled frame delta. Its clock starts
// at the first tween stage after its creation (a tween created in a frame tick or routine starts
// in that same frame at 0, so the start value is applied before that frame is drawn); it reaches
// its end value exactly when the summed scaled deltas reach delay + duration. A duration of 0 is a
// jump to the end value at that first stage. Start values of target tweens are read when the
// tween starts (after its delay), not when it is created.
//
// Targets: a setter (with an explicit start value), a TweenTarget (engine modules), or the
// transform helpers below. Tweens whose target or link is destroyed stop by themselves. Tweens are
// pooled: once the pool is warm, running tweens allocate nothing per frame.
//
// Default easing: OutQuad (kDefaultEase).
#include <cstddef>
#include <functional>
#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTarget.h"

namespace Engine {

class Scene;
class Transform;

class TweenSystem final : public EngineSystem {
public:
    TweenSystem();
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // The scene's tween system; one is added if the scene has none yet. Add it while setting the
    // scene up (the UI system does so); adding one from inside a system stage is not allowed.
    static TweenSystem& Of(Scene& scene);

    // Setter tweens: the setter receives the eased value every tween stage while the tween runs.
    Tween To(std::function<void(float)> setter, float from, float to, float duration);
    Tween To(std::function<void(glm::vec2)> setter, glm::vec2 from, glm::vec2 to, float duration);
    Tween To(std::function<void(glm::vec3)> setter, glm::vec3 from, glm::vec3 to, float duration);
    Tween To(std::function<void(glm::vec4)> setter, glm::vec4 from, glm::vec4 to, float duration);
    // Getter/setter tween: the start value is read when the tween starts.
    Tween To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);
    // A target tween: all four components are eased; the target's write keeps what it ignores.
    Tween To(const TweenTarget& target, glm::vec4 to, float duration);

    // Transforms. Moves of the world or local position (all axes or one), local scale, and a
    // relative rotation: `degrees` about `localAxis` added to the rotation the transform has when
    // the tween starts, the whole angle (360 is a full turn back to the start orientation).
    Tween Move(Transform& transform, glm::vec3 to, float duration);
    Tween MoveX(Transform& transform, float x, float duration);
    Tween MoveY(Transform& transform, float y, float duration);
    Tween MoveZ(Transform& transform, float z, float duration);
    Tween LocalMove(Transform& transform, glm::vec3 to, float duration);
    Tween LocalMoveX(Transform& transform, float x, float duration);
    Tween LocalMoveY(Transform& transform, float y, float duration);
    Tween LocalMoveZ(Transform& transform, float z, float duration);
    Tween LocalScale(Transform& transform, glm::vec3 to, float duration);
    Tween RotateBy(Transform& transform, glm::vec3 localAxis, float degrees, float duration);

    // An empty sequence (see Sequence.h).
    Sequence CreateSequence();
    // A tween that does nothing for `seconds` and then completes (for OnComplete timers).
    Tween Delay(float seconds);

    // Kills every tween whose target object is `target` (transforms, UI components); returns how
    // many. With complete = true they jump to their end and run their callbacks.
    int KillTweensOf(const void* target, bool complete = false);
    void KillAll(bool complete = false);
    // Running tweens (top level and inside sequences).
    std::size_t ActiveCount() const;

    // Stage 6.
    void AdvanceTweens(float delta) override;
    // Drops every tween without callbacks.
    void Shutdown() override;

private:
    std::shared_ptr<TweenPool> pool_;
};

} // namespace Engine
