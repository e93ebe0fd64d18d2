#pragma once
// Names one started routine. Empty by default. Cheap to copy; stopping through any copy stops it.
#include <cstdint>

namespace Engine {

class RoutineScheduler;

class RoutineHandle {
public:
    RoutineHandle() = default;
    RoutineHandle(RoutineScheduler* scheduler, std::uint64_t id) : scheduler_(scheduler), id_(id) {}

    bool IsEmpty() const { return id_ == 0; }
    bool IsRunning() const;
    void Stop() const;
    std::uint64_t Id() const { return id_; }
    bool operator==(const RoutineHandle& other) const { return id_ == other.id_; }

private:
    RoutineScheduler* scheduler_ = nullptr;
    std::uint64_t id_ = 0;
};

} // namespace Engine
