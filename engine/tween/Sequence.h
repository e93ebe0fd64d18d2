#pragma once
// A timeline of tweens and callbacks, played as one tween. Build it right after creating it (in
// the same call, before the next tween stage):
//     auto seq = tweens.CreateSequence();
//     seq.Append(fadeIn).Join(spin);       // both start at 0
//     seq.Append(rise).Join(fadeOut);      // both start when the longer of the first two ends
//     seq.AppendInterval(0.5f).AppendCallback([] { ... });
// A tween placed in a sequence no longer plays on its own; it takes its start value when the
// sequence reaches it, so consecutive tweens of one property chain naturally. A child's delay
// counts as part of its length. The sequence itself runs on a linear timeline (its children keep
// their own eases) and plays once; it completes when its last child has ended.
#include <functional>

#include "engine/tween/Tween.h"

namespace Engine {

class Sequence : public Tween {
public:
    Sequence() = default;

    // After everything placed so far.
    Sequence& Append(const Tween& tween);
    // At the start of the tween placed last (by Append, Join or Insert).
    Sequence& Join(const Tween& tween);
    // At an absolute time of the timeline.
    Sequence& Insert(float atTime, const Tween& tween);
    // Extends the timeline by an empty stretch.
    Sequence& AppendInterval(float seconds);
    // A callback at the current end of the timeline / at an absolute time.
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atTime, std::function<void()> callback);

    // The length of the timeline built so far (seconds).
    float TimelineLength() const;

    Sequence& OnComplete(std::function<void()> callback)
    {
        Tween::OnComplete(std::move(callback));
        return *this;
    }
    Sequence& SetDelay(float seconds)
    {
        Tween::SetDelay(seconds);
        return *this;
    }
    Sequence& SetLink(std::weak_ptr<const void> lifeToken)
    {
        Tween::SetLink(std::move(lifeToken));
        return *this;
    }

private:
    friend class TweenSystem;
    Sequence(std::weak_ptr<TweenPool> pool, std::uint32_t slot, std::uint32_t generation)
        : Tween(std::move(pool), slot, generation)
    {}
};

} // namespace Engine
