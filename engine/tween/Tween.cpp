/*
 * Carries out the calls on a tween handle, which holds a weak pool pointer, a slot and a
 * generation. Queries and setters lock the pool, find the record and read or change it; the
 * stepping happens in the pool. A handle whose record is not found gives zero or false, and its
 * setters do nothing.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenPool.h"

namespace Engine {

bool Tween::IsActive() const
{
    auto pool = pool_.lock();
    return pool && pool->FindPlaying(slot_, generation_);
}

bool Tween::IsStarted() const
{
    auto pool = pool_.lock();
    const TweenEntry* e = pool ? pool->FindPlaying(slot_, generation_) : nullptr;
    return e && e->started;
}

// Uses Find instead of FindPlaying, so a finished tween still answers until its slot is released.
float Tween::Duration() const
{
    auto pool = pool_.lock();
    const TweenEntry* e = pool ? pool->Find(slot_, generation_) : nullptr;
    if (!e) return 0.0f;
    return static_cast<float>(e->kind == TweenKind::Sequence ? e->timeline : e->duration);
}

float Tween::Elapsed() const
{
    auto pool = pool_.lock();
    const TweenEntry* e = pool ? pool->Find(slot_, generation_) : nullptr;
    return e ? static_cast<float>(e->elapsed) : 0.0f;
}

void Tween::Kill(bool complete) const
{
    auto pool = pool_.lock();
    // The pool's Kill takes a bare slot, so the generation has to be checked here; otherwise an
    // old handle could stop a newer tween in the same slot.
    if (pool && pool->FindPlaying(slot_, generation_)) pool->Kill(slot_, complete);
}

Tween& Tween::SetEase(Ease ease)
{
    auto pool = pool_.lock();
    if (TweenEntry* e = pool ? pool->FindPlaying(slot_, generation_) : nullptr) e->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds)
{
    auto pool = pool_.lock();
    if (TweenEntry* e = pool ? pool->FindPlaying(slot_, generation_) : nullptr) {
        // Place has already worked out the child's start and the sequence's length from the old
        // delay.
        if (e->parent >= 0)
            Log::Warning("Tween: the delay of a tween already placed in a sequence does not change its place");
        e->delay = seconds > 0.0f ? seconds : 0.0f;
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type)
{
    auto pool = pool_.lock();
    if (TweenEntry* e = pool ? pool->FindPlaying(slot_, generation_) : nullptr) {
        if (e->kind == TweenKind::Sequence) {
            Log::Warning("Tween: sequences play once; loops ignored");
            return *this;
        }
        // Zero becomes one cycle and negative counts become -1, so -5 also means endless.
        e->loops = loops == 0 ? 1 : (loops < 0 ? -1 : loops);
        e->loopType = type;
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback)
{
    auto pool = pool_.lock();
    if (TweenEntry* e = pool ? pool->FindPlaying(slot_, generation_) : nullptr) e->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::SetLink(std::weak_ptr<const void> lifeToken)
{
    auto pool = pool_.lock();
    if (TweenEntry* e = pool ? pool->FindPlaying(slot_, generation_) : nullptr) {
        e->link = std::move(lifeToken);
        // An empty weak pointer also reads as expired, so this flag tells a tween with a link from
        // one that never had any.
        e->hasLink = true;
    }
    return *this;
}

} // namespace Engine
