/*
 * Keeps started coroutines in a list and resumes each one when the wait it last suspended on is
 * over. Start runs a routine to its first wait; after that, the two frame passes test each armed
 * wait, and a routine that ends directly resumes those waiting on it. Stopping or ending only
 * marks an entry as finished, and Compact erases it once no routine is running. The frame passes
 * have to come after GameTime has begun the frame, since waits compare its frame count and scaled
 * time.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/GameTime.h"
#include "engine/core/Log.h"

namespace Engine {

struct RoutineScheduler::Entry {
    std::uint64_t id = 0;
    Routine routine;
    const void* owner = nullptr;
    std::weak_ptr<const void> ownerLife;
    bool hasOwner = false;
    bool finished = false;
    // The armed wait.
    std::int64_t beginFrame = 0;
    double wakeTime = 0.0;
    std::int64_t endOfFrameAt = 0;
};

void Routine::promise_type::unhandled_exception()
{
    // Rethrown only to read its message. Once this returns, the coroutine reaches its final
    // suspend point, so a routine that threw counts as done and its waiters go on.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine ended by an exception: ") + e.what());
    } catch (...) {
        Log::Error("Routine ended by an unknown exception");
    }
}

bool Routine::Awaiter::await_ready() const
{
    // Awaiting a routine that has already ended does not suspend at all; every other kind of wait
    // does, even Seconds(0).
    return wait.GetKind() == Wait::Kind::Routine && !wait.Target().IsRunning();
}

bool RoutineHandle::IsRunning() const { return scheduler_ && id_ != 0 && scheduler_->IsRunning(id_); }

void RoutineHandle::Stop() const
{
    if (scheduler_ && id_ != 0) scheduler_->Stop(id_);
}

RoutineScheduler::RoutineScheduler(const GameTime& time) : time_(time) {}
RoutineScheduler::~RoutineScheduler() = default;

RoutineHandle RoutineScheduler::Start(Routine routine, const void* owner, std::weak_ptr<const void> ownerLife)
{
    if (!routine.IsValid() || routine.Done()) return {};
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->owner = owner;
    entry->hasOwner = owner != nullptr;
    entry->ownerLife = std::move(ownerLife);
    entry->routine = std::move(routine);
    auto& promise = entry->routine.Handle().promise();
    promise.scheduler = this;
    promise.id = entry->id;
    Entry& ref = *entry;
    // The entry is listed before its first resume so that the routine can be found and stopped
    // while it runs. Entries are held by pointer, so ref stays valid if that run starts more
    // routines and the vector grows.
    entries_.push_back(std::move(entry));
    const RoutineHandle handle(this, ref.id);
    Resume(ref);
    return handle;
}

RoutineScheduler::Entry* RoutineScheduler::Find(std::uint64_t id) const
{
    for (const auto& e : entries_)
        if (e->id == id) return e.get();
    return nullptr;
}

bool RoutineScheduler::IsRunning(std::uint64_t id) const
{
    const Entry* e = Find(id);
    return e && !e->finished;
}

std::size_t RoutineScheduler::Count() const
{
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->finished; }));
}

void RoutineScheduler::Stop(std::uint64_t id)
{
    Entry* e = Find(id);
    if (!e || e->finished) return;
    e->finished = true; // the frame is freed at the next compaction, never while it runs
    FinishWaitersOf(id);
}

void RoutineScheduler::StopAllOwnedBy(const void* owner, bool ownerGone)
{
    // All entries are marked before any waiter is resumed, so a waiter with the same owner does
    // not run again. Collecting ids also keeps the loop over entries_ free of resumes, which could
    // append to it and invalidate the iterators.
    std::vector<std::uint64_t> stopped;
    for (auto& e : entries_) {
        if (!e->hasOwner || e->owner != owner) continue;
        if (!e->finished) stopped.push_back(e->id);
        e->finished = true;
        if (ownerGone) e->routine = Routine();
    }
    for (std::uint64_t id : stopped) FinishWaitersOf(id);
}

void RoutineScheduler::Resume(Entry& entry)
{
    // While depth_ is above zero Compact does nothing, which keeps the entry and its coroutine
    // frame alive under this call.
    ++depth_;
    entry.routine.Handle().resume();
    --depth_;
    if (entry.routine.Done()) {
        entry.finished = true;
        FinishWaitersOf(entry.id);
        return;
    }
    Arm(entry);
}

void RoutineScheduler::Arm(Entry& entry)
{
    const Wait& w = entry.routine.Handle().promise().pending;
    entry.beginFrame = time_.FrameCount();
    // Scaled time: Seconds(0.3) armed at 2.0 is due on the first later frame at 2.3 or more, and
    // never comes due while the time scale is 0.
    entry.wakeTime = time_.Time() + static_cast<double>(w.GetSeconds());
    // Armed during the end-of-frame pass of frame 10, the wait is due in frame 11; armed earlier
    // in frame 10, it is due in that same frame.
    entry.endOfFrameAt = inEndOfFramePass_ ? time_.FrameCount() + 1 : time_.FrameCount();
}

bool RoutineScheduler::Ready(Entry& entry) const
{
    const Wait& w = entry.routine.Handle().promise().pending;
    const bool laterFrame = time_.FrameCount() > entry.beginFrame;
    switch (w.GetKind()) {
    case Wait::Kind::NextFrame: return phase_ == Phase::Frame && laterFrame;
    case Wait::Kind::Seconds: return phase_ == Phase::Frame && laterFrame && time_.Time() + 1e-6 >= entry.wakeTime;
    case Wait::Kind::EndOfFrame: return phase_ == Phase::EndOfFrame && time_.FrameCount() >= entry.endOfFrameAt;
    case Wait::Kind::Until: return phase_ == Phase::Frame && laterFrame && (!w.Predicate() || w.Predicate()());
    case Wait::Kind::Custom:
        return phase_ == Phase::Frame && laterFrame && (!w.CustomObject() || !w.CustomObject()->KeepWaiting());
    // FinishWaitersOf normally resumes these. This test catches a target dropped because its owner
    // expired, which the passes mark as finished without telling its waiters.
    case Wait::Kind::Routine: return phase_ == Phase::Frame && !w.Target().IsRunning();
    }
    return false;
}

void RoutineScheduler::FinishWaitersOf(std::uint64_t id)
{
    // A parent waiting on this routine goes on in the same pass, so a nested transition that ends
    // lets its caller continue in the same frame.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        // Indexed and fetched anew each time, because Resume may append entries or finish other
        // ones.
        Entry& e = *entries_[i];
        if (e.finished || !e.routine.IsValid()) continue;
        const Wait& w = e.routine.Handle().promise().pending;
        if (w.GetKind() == Wait::Kind::Routine && w.Target().Id() == id) Resume(e);
    }
}

void RoutineScheduler::ResumeFrame()
{
    phase_ = Phase::Frame;
    // Routines started during the pass have already run to their first wait, so they are first
    // tested in a later pass.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (e.finished) continue;
        if (e.hasOwner && e.ownerLife.expired()) {
            e.finished = true;
            continue;
        }
        if (Ready(e)) Resume(e);
    }
    Compact();
}

void RoutineScheduler::ResumeEndOfFrame()
{
    phase_ = Phase::EndOfFrame;
    inEndOfFramePass_ = true;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (e.finished) continue;
        if (e.hasOwner && e.ownerLife.expired()) {
            e.finished = true;
            continue;
        }
        if (Ready(e)) Resume(e);
    }
    inEndOfFramePass_ = false;
    phase_ = Phase::Frame;
    Compact();
}

void RoutineScheduler::Compact()
{
    // A pass run from inside a routine leaves the finished entries for a later, outermost pass.
    if (depth_ > 0) return;
    std::erase_if(entries_, [](const auto& e) { return e->finished; });
}

} // namespace Engine
