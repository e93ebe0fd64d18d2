#pragma once
// A cheap handle to one tween of the scene's TweenSystem. Copy it freely; every call is safe after
// the tween has ended, was killed, or the system is gone (the handle then reports inactive and
// the setters do nothing). Setters return the handle so calls chain:
//     tweens.To(setter, 0.0f, 1.0f, 0.5f).SetEase(Engine::Ease::Linear).OnComplete([] { ... });
// Settings such as the ease, delay and loops take effect when set before the tween starts (the
// first tween stage after its creation); a tween inside a sequence is driven by the sequence.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "engine/tween/Ease.h"

namespace Engine {

class TweenPool;

enum class LoopType {
    Restart, // every cycle runs from the start value to the end value
    Yoyo,    // cycles alternate forwards and backwards
};

class Tween {
public:
    Tween() = default;

    // True from creation until the tween completes or is killed.
    bool IsActive() const;
    // True once the delay has passed and the start value was taken (still active).
    bool IsStarted() const;
    // Length of one cycle, without delay and loops (seconds of scaled time).
    float Duration() const;
    // Scaled seconds since the tween's first stage, delay included.
    float Elapsed() const;

    // Stops the tween where it is; with complete = true it jumps to its end value first and runs
    // its completion callback. Nothing happens on an inactive handle.
    void Kill(bool complete = false) const;
    // Jumps to the end value, runs the completion callback and ends the tween.
    void Complete() const { Kill(true); }

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // loops: number of cycles (1 = once), -1 = endless. Endless loops are not allowed in a sequence
    // (they play once there).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Runs once when the tween completes (not when it is killed without completing, nor when its
    // target is destroyed). An exception thrown by the callback is logged and swallowed.
    Tween& OnComplete(std::function<void()> callback);
    // The tween stops by itself, without its callback, once the owner behind this token is gone.
    Tween& SetLink(std::weak_ptr<const void> lifeToken);
    template <class T>
    Tween& LinkTo(const T& owner)
    {
        return SetLink(owner.LifeToken());
    }

    // Two handles of one tween compare equal.
    bool operator==(const Tween& other) const
    {
        return slot_ == other.slot_ && generation_ == other.generation_ && !pool_.owner_before(other.pool_) &&
               !other.pool_.owner_before(pool_);
    }

protected:
    friend class TweenSystem;
    friend class Sequence;
    friend class TweenPool;

    Tween(std::weak_ptr<TweenPool> pool, std::uint32_t slot, std::uint32_t generation)
        : pool_(std::move(pool)), slot_(slot), generation_(generation)
    {}
    std::weak_ptr<TweenPool> pool_;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

} // namespace Engine
