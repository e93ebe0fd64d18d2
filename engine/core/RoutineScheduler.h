#pragma once
// Runs the staged routines of one scene. Start runs a routine at once up to its first wait; the
// scene calls ResumeFrame at stage 5 and ResumeEndOfFrame at stage 8 of every frame. A routine
// belongs to a component and is dropped, without resuming, when that component is destroyed.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"

namespace Engine {

class GameTime;

class RoutineScheduler {
public:
    explicit RoutineScheduler(const GameTime& time);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // owner: the life token of the owning component (empty: owned by the scene).
    RoutineHandle Start(Routine routine, const void* owner, std::weak_ptr<const void> ownerLife);
    void Stop(std::uint64_t id);
    // ownerGone: the owner is being destroyed, so the frames are freed at once (never call that
    // from inside one of the owner's routines).
    void StopAllOwnedBy(const void* owner, bool ownerGone = false);
    bool IsRunning(std::uint64_t id) const;
    std::size_t Count() const;

    void ResumeFrame();
    void ResumeEndOfFrame();

private:
    enum class Phase { Frame, EndOfFrame };
    struct Entry;

    Entry* Find(std::uint64_t id) const;
    void Resume(Entry& entry);
    void Arm(Entry& entry);
    bool Ready(Entry& entry) const;
    void FinishWaitersOf(std::uint64_t id);
    void Compact();

    const GameTime& time_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::uint64_t nextId_ = 1;
    Phase phase_ = Phase::Frame;
    bool inEndOfFramePass_ = false;
    int depth_ = 0;
};

} // namespace Engine
