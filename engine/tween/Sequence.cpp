/*
 * Builds a sequence's timeline by filling in its pool record. A call locks the pool, looks the
 * sequence up by slot and generation, and leaves everything unchanged when that fails. Tweens and
 * callbacks become linked children through the pool's Place, which also extends the timeline.
 * Appending starts at the timeline's end, while joining reuses the start remembered in lastInsert.
 */
#include "engine/tween/Sequence.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenPool.h"

namespace Engine {
namespace {

// Slots mean something only within their own pool, so a tween of another pool must be refused.
// owner_before compares ownership without locking the second pointer.
bool SamePool(const std::shared_ptr<TweenPool>& pool, const std::weak_ptr<TweenPool>& other)
{
    return pool && !pool.owner_before(other) && !other.owner_before(pool);
}

} // namespace

Sequence& Sequence::Append(const Tween& tween)
{
    auto pool = pool_.lock();
    TweenEntry* s = pool ? pool->FindPlaying(slot_, generation_) : nullptr;
    if (!s || !SamePool(pool, tween.pool_) || !pool->FindPlaying(tween.slot_, tween.generation_)) return *this;
    // Read before Place, which moves the timeline's end past the new child.
    const double at = s->timeline;
    if (pool->Place(slot_, tween.slot_, at)) pool->At(slot_).lastInsert = at;
    return *this;
}

Sequence& Sequence::Join(const Tween& tween)
{
    auto pool = pool_.lock();
    TweenEntry* s = pool ? pool->FindPlaying(slot_, generation_) : nullptr;
    if (!s || !SamePool(pool, tween.pool_) || !pool->FindPlaying(tween.slot_, tween.generation_)) return *this;
    pool->Place(slot_, tween.slot_, s->lastInsert);
    return *this;
}

Sequence& Sequence::Insert(float atTime, const Tween& tween)
{
    auto pool = pool_.lock();
    TweenEntry* s = pool ? pool->FindPlaying(slot_, generation_) : nullptr;
    if (!s || !SamePool(pool, tween.pool_) || !pool->FindPlaying(tween.slot_, tween.generation_)) return *this;
    const double at = atTime > 0.0f ? atTime : 0.0;
    if (pool->Place(slot_, tween.slot_, at)) pool->At(slot_).lastInsert = at;
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds)
{
    auto pool = pool_.lock();
    if (TweenEntry* s = pool ? pool->FindPlaying(slot_, generation_) : nullptr)
        if (seconds > 0.0f) s->timeline += seconds;
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback)
{
    auto pool = pool_.lock();
    TweenEntry* s = pool ? pool->FindPlaying(slot_, generation_) : nullptr;
    if (!s) return *this;
    return InsertCallback(static_cast<float>(s->timeline), std::move(callback));
}

// The callback becomes a child of zero length. lastInsert stays as it is, so a following Join
// still lines up with the last placed tween.
Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback)
{
    auto pool = pool_.lock();
    if (!pool || !pool->FindPlaying(slot_, generation_)) return *this;
    const std::uint32_t slot = pool->Create(TweenKind::Callback);
    pool->At(slot).onComplete = std::move(callback);
    // A refused record is marked Killed so that the pool can reclaim it.
    if (!pool->Place(slot_, slot, atTime > 0.0f ? atTime : 0.0)) pool->At(slot).state = TweenState::Killed;
    return *this;
}

float Sequence::TimelineLength() const
{
    auto pool = pool_.lock();
    const TweenEntry* s = pool ? pool->Find(slot_, generation_) : nullptr;
    return s ? static_cast<float>(s->timeline) : 0.0f;
}

} // namespace Engine
