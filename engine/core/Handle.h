#pragma once
// A non-owning reference to a scene object or component that knows when its target is gone.
// Get() returns nullptr once the target has been destroyed (at the end of the frame it was
// destroyed in); a default-constructed handle is empty. Where the target may be gone, check Get().
// operator-> and operator* promise a live target: on a gone or empty one they assert in a debug
// build and log and throw DeadHandleError in a release build, which ends only the hook that did it.
#include <memory>

#include "engine/core/DeadHandleError.h"

namespace Engine {

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* target) : target_(target) // NOLINT: implicit from a pointer is the point
    {
        if (target_) life_ = target_->LifeToken();
    }
    Handle(T& target) : Handle(&target) {}

    template <class U>
    Handle(const Handle<U>& other) : target_(other.Get()) // NOLINT: upcast like a pointer
    {
        if (target_) life_ = target_->LifeToken();
    }

    T* Get() const { return life_.expired() ? nullptr : target_; }
    bool IsAlive() const { return !life_.expired(); }
    explicit operator bool() const { return IsAlive(); }
    T* operator->() const { return Live(); }
    T& operator*() const { return *Live(); }
    void Reset()
    {
        target_ = nullptr;
        life_.reset();
    }
    bool operator==(const Handle& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* Live() const
    {
        T* target = Get();
        if (!target) DeadHandleError::Raise();
        return target;
    }

    T* target_ = nullptr;
    std::weak_ptr<const void> life_;
};

} // namespace Engine
