/*
 * Stores tweens in reusable slots and moves them forward by a time step. Create adds a slot to
 * top_, and Advance steps the entries there through Evaluate, which reads the start value when the
 * delay has passed, applies eased values and finishes with the callback. Place hangs a tween under
 * a sequence, which from then on drives it with its own clock. While depth_ is above zero Compact
 * does nothing, so a kill from a callback cannot shorten top_ under a running loop.
 */
#include "engine/tween/TweenPool.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace Engine {
namespace {

// Slack against float sums of frame deltas (60 frames of 1/60 s end a 1 s tween on frame 60).
constexpr double kSlack = 1e-6;

// Not clamped: progress beyond 1 from an overshooting ease goes past b, so 0 to 10 at 1.1 gives
// 11.
glm::vec4 Mix(const glm::vec4& a, const glm::vec4& b, float p) { return a + (b - a) * p; }

} // namespace

std::uint32_t TweenPool::Create(TweenKind kind)
{
    std::uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(entries_.size());
        entries_.emplace_back();
    }
    TweenEntry& e = entries_[slot];
    // The generation outlives the reset, so handles from the slot's previous use do not match the
    // new tween.
    const std::uint32_t generation = e.generation;
    e = TweenEntry{};
    e.generation = generation;
    e.state = TweenState::Playing;
    e.kind = kind;
    top_.push_back(slot);
    return slot;
}

TweenEntry* TweenPool::Find(std::uint32_t slot, std::uint32_t generation)
{
    if (slot >= entries_.size()) return nullptr;
    TweenEntry& e = entries_[slot];
    if (e.generation != generation || e.state == TweenState::Free) return nullptr;
    return &e;
}

// An ended tween can still be found by Find until Compact releases it; this one refuses it at
// once.
TweenEntry* TweenPool::FindPlaying(std::uint32_t slot, std::uint32_t generation)
{
    TweenEntry* e = Find(slot, generation);
    return e && e->state == TweenState::Playing ? e : nullptr;
}

Tween TweenPool::HandleOf(std::uint32_t slot) { return Tween(weak_from_this(), slot, entries_[slot].generation); }

bool TweenPool::OwnerGone(const TweenEntry& e) const
{
    return (e.target.hasLife && e.target.life.expired()) || (e.hasLink && e.link.expired());
}

void TweenPool::Advance(float delta)
{
    ++depth_;
    // Tweens created by callbacks during this pass are appended and get their first (0) step here.
    for (std::size_t i = 0; i < top_.size(); ++i) {
        const std::uint32_t slot = top_[i];
        TweenEntry& e = entries_[slot];
        if (e.state != TweenState::Playing || e.parent >= 0) continue;
        if (OwnerGone(e)) {
            e.state = TweenState::Killed;
            continue;
        }
        // A new tween's first step counts as zero seconds, so it shows its start value instead of
        // skipping ahead by the frame in which it was made.
        e.elapsed += e.fresh ? 0.0 : static_cast<double>(delta);
        e.fresh = false;
        Evaluate(slot);
    }
    --depth_;
    Compact();
}

void TweenPool::Evaluate(std::uint32_t slot)
{
    TweenEntry& e = entries_[slot];
    if (e.kind == TweenKind::Sequence)
        EvaluateSequence(e);
    else
        EvaluateValue(e);
}

void TweenPool::EvaluateValue(TweenEntry& e)
{
    if (e.elapsed + kSlack < e.delay) return;
    if (!e.started) {
        e.started = true;
        Start(e);
        if (e.state != TweenState::Playing) return;
    }
    const double local = e.elapsed - e.delay;
    const double duration = e.duration;
    const bool yoyo = e.loopType == LoopType::Yoyo;
    // An even number of yoyo cycles ends where it began, so 2 loops finish at 0 and 3 at 1.
    const float finalProgress = yoyo && e.loops > 0 && e.loops % 2 == 0 ? 0.0f : 1.0f;
    if (duration <= 0.0 || (e.loops > 0 && local + kSlack >= duration * e.loops)) {
        Apply(e, finalProgress);
        // The setter may have killed the tween or thrown, and then no completion callback runs.
        if (e.state == TweenState::Playing) Finish(e);
        return;
    }
    // With a duration of 0.5 and 3 yoyo loops, 0.7 s lies in cycle 1 at t = 0.4, which runs
    // backwards and gives p = 0.6 before easing.
    const double cycles = std::floor(local / duration);
    const double t = (local - cycles * duration) / duration;
    const bool backward = yoyo && static_cast<long long>(cycles) % 2 == 1;
    const float p = static_cast<float>(backward ? 1.0 - t : t);
    Apply(e, EaseValue(e.ease, p));
}

void TweenPool::EvaluateSequence(TweenEntry& e)
{
    if (e.elapsed + kSlack < e.delay) return;
    e.started = true;
    const double local = e.elapsed - e.delay;
    // Children run in the order they were placed, and one long step can pass several: with A over
    // 0 to 1 s and B over 1 to 2 s, a jump to 1.5 ends A on its final value before B reads its
    // start and moves to 0.5.
    for (std::int32_t c = e.firstChild; c >= 0; c = entries_[static_cast<std::size_t>(c)].next) {
        TweenEntry& child = entries_[static_cast<std::size_t>(c)];
        if (child.state != TweenState::Playing) continue;
        const double childLocal = local - child.start;
        if (childLocal + kSlack < 0.0) continue;
        if (OwnerGone(child)) {
            child.state = TweenState::Killed;
            continue;
        }
        child.elapsed = childLocal;
        if (child.kind == TweenKind::Callback) {
            child.state = TweenState::Completed;
            RunCallback(child.onComplete);
        } else {
            Evaluate(static_cast<std::uint32_t>(c));
        }
        if (e.state != TweenState::Playing) return; // a callback killed the sequence
    }
    if (local + kSlack >= e.timeline) Finish(e);
}

void TweenPool::Start(TweenEntry& e)
{
    switch (e.kind) {
    case TweenKind::Value:
        // A fixed start wins over the getter, and the getter over the target's own reader.
        if (e.fromFixed) break;
        if (e.getter) {
            try {
                e.from = glm::vec4(e.getter(), 0.0f, 0.0f, 0.0f);
            } catch (const std::exception& ex) {
                Log::Error(std::string("Tween getter failed: ") + ex.what());
                e.state = TweenState::Killed;
            }
        } else if (e.target.read) {
            e.from = e.target.read(e.target.object);
        }
        break;
    case TweenKind::Rotation: e.base = static_cast<Transform*>(e.target.object)->LocalRotation(); break;
    default: break;
    }
}

void TweenPool::Apply(TweenEntry& e, float progress)
{
    if (e.kind == TweenKind::Delay) return;
    const glm::vec4 v = Mix(e.from, e.to, progress);
    if (e.kind == TweenKind::Rotation) {
        auto* transform = static_cast<Transform*>(e.target.object);
        // The angle in v.x is in degrees and is applied on top of the rotation taken at the start,
        // so each frame is computed afresh and errors do not add up.
        transform->SetLocalRotation(e.base * glm::angleAxis(glm::radians(v.x), e.axis));
        return;
    }
    if (e.target.write) {
        e.target.write(e.target.object, v);
        return;
    }
    try {
        switch (e.setter.index()) {
        case 1: std::get<1>(e.setter)(v.x); break;
        case 2: std::get<2>(e.setter)(glm::vec2(v)); break;
        case 3: std::get<3>(e.setter)(glm::vec3(v)); break;
        case 4: std::get<4>(e.setter)(v); break;
        default: break;
        }
    } catch (const std::exception& ex) {
        Log::Error(std::string("Tween setter failed: ") + ex.what());
        e.state = TweenState::Killed;
    } catch (...) {
        Log::Error("Tween setter failed");
        e.state = TweenState::Killed;
    }
}

void TweenPool::Finish(TweenEntry& e)
{
    // Set before the callback runs, so a Kill from inside it finds nothing playing and the
    // callback runs once.
    e.state = TweenState::Completed;
    RunCallback(e.onComplete);
}

void TweenPool::RunCallback(std::function<void()>& callback)
{
    if (!callback) return;
    try {
        callback();
    } catch (const std::exception& ex) {
        Log::Error(std::string("Tween callback failed: ") + ex.what());
    } catch (...) {
        Log::Error("Tween callback failed");
    }
}

void TweenPool::Kill(std::uint32_t slot, bool complete)
{
    TweenEntry& e = entries_[slot];
    if (e.state != TweenState::Playing) return;
    // With its owner gone a tween is dropped even when completion was asked for, so neither the
    // target nor the callback is touched.
    if (!complete || OwnerGone(e)) {
        e.state = TweenState::Killed;
        return;
    }
    // Keeps the entry from being released and reset by a nested Kill while e is still in use.
    ++depth_;
    switch (e.kind) {
    case TweenKind::Callback:
        e.state = TweenState::Completed;
        RunCallback(e.onComplete);
        break;
    case TweenKind::Sequence:
        // Jumps the clock to the end and lets the normal evaluation play what is left, callbacks
        // included, in placement order.
        e.elapsed = static_cast<double>(e.delay) + e.timeline;
        EvaluateSequence(e);
        break;
    default: {
        const int loops = e.loops > 0 ? e.loops : 1;
        e.elapsed = static_cast<double>(e.delay) + static_cast<double>(e.duration) * loops;
        EvaluateValue(e);
        if (e.state == TweenState::Playing) Finish(e); // endless loops end on their last value
        break;
    }
    }
    --depth_;
    Compact();
}

int TweenPool::KillTargets(const void* object, bool complete)
{
    int n = 0;
    ++depth_;
    // Goes through the entries instead of top_, so tweens inside sequences are found too; a null
    // object matches none.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        TweenEntry& e = entries_[i];
        if (e.state != TweenState::Playing || e.target.object != object || object == nullptr) continue;
        Kill(static_cast<std::uint32_t>(i), complete);
        ++n;
    }
    --depth_;
    Compact();
    return n;
}

void TweenPool::KillAll(bool complete)
{
    ++depth_;
    // Fixed beforehand, so tweens created by completion callbacks are left running.
    const std::size_t count = top_.size();
    for (std::size_t i = 0; i < count && i < top_.size(); ++i) {
        const std::uint32_t slot = top_[i];
        if (entries_[slot].parent < 0) Kill(slot, complete);
    }
    --depth_;
    Compact();
}

void TweenPool::Clear()
{
    for (auto& e : entries_)
        if (e.state == TweenState::Playing) e.state = TweenState::Killed;
    Compact();
}

std::size_t TweenPool::ActiveCount() const
{
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                  [](const TweenEntry& e) { return e.state == TweenState::Playing; }));
}

double TweenPool::Length(const TweenEntry& e) const
{
    if (e.kind == TweenKind::Sequence) return static_cast<double>(e.delay) + e.timeline;
    if (e.kind == TweenKind::Callback) return 0.0;
    const int loops = e.loops > 0 ? e.loops : 1;
    return static_cast<double>(e.delay) + static_cast<double>(e.duration) * loops;
}

bool TweenPool::Place(std::uint32_t sequence, std::uint32_t child, double at)
{
    TweenEntry& s = entries_[sequence];
    TweenEntry& c = entries_[child];
    // An entry has one parent and one next link, so it can belong to a single sequence.
    if (sequence == child || c.parent >= 0 || c.started || c.state != TweenState::Playing || s.started) {
        Log::Warning("Sequence: a tween that already runs, or belongs to a sequence, cannot be placed in one");
        return false;
    }
    if (c.loops < 0) {
        Log::Warning("Sequence: endless loops play once inside a sequence");
        c.loops = 1;
    }
    c.parent = static_cast<std::int32_t>(sequence);
    c.start = at < 0.0 ? 0.0 : at;
    c.next = -1;
    if (s.lastChild >= 0)
        entries_[static_cast<std::size_t>(s.lastChild)].next = static_cast<std::int32_t>(child);
    else
        s.firstChild = static_cast<std::int32_t>(child);
    s.lastChild = static_cast<std::int32_t>(child);
    // Joined children may overlap, so the latest end counts: on a 1 s timeline, a child at 0.5
    // with a delay of 0.25 and two cycles of 0.5 ends at 1.75.
    s.timeline = std::max(s.timeline, c.start + Length(c));
    return true;
}

void TweenPool::Compact()
{
    if (depth_ > 0) return;
    std::erase_if(top_, [this](std::uint32_t slot) {
        TweenEntry& e = entries_[slot];
        if (e.parent >= 0) return true; // driven by its sequence now
        if (e.state == TweenState::Playing) return false;
        Release(slot);
        return true;
    });
}

void TweenPool::Release(std::uint32_t slot)
{
    TweenEntry& e = entries_[slot];
    for (std::int32_t c = e.firstChild; c >= 0;) {
        // Read before the child's release wipes its links.
        const std::int32_t next = entries_[static_cast<std::size_t>(c)].next;
        Release(static_cast<std::uint32_t>(c));
        c = next;
    }
    // Raising the generation makes the handles given out for this use of the slot fail in Find.
    const std::uint32_t generation = e.generation + 1;
    e = TweenEntry{};
    e.generation = generation;
    e.state = TweenState::Free;
    free_.push_back(slot);
}

} // namespace Engine
