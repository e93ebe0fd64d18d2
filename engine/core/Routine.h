#pragma once
// A staged routine: a C++20 coroutine that runs across frames and resumes after a Wait.
//
//   Engine::Routine MyComponent::Blink() {
//       for (int i = 0; i < 10; ++i) { Flip(); co_await Engine::Wait::Seconds(0.3f); }
//   }
//   StartRoutine(Blink());
//
// Write routines as member functions (or free functions taking their data by value): a lambda
// coroutine's captures die with the lambda object, not with the routine. A routine that throws is
// ended and the exception is logged as an error; nothing escapes into the frame loop.
#include <coroutine>
#include <cstdint>
#include <utility>

#include "engine/core/Wait.h"

namespace Engine {

class RoutineScheduler;

class Routine {
public:
    struct promise_type {
        Wait pending = Wait::NextFrame();
        RoutineScheduler* scheduler = nullptr;
        std::uint64_t id = 0;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    struct Awaiter {
        Wait wait;
        bool await_ready() const;
        void await_suspend(std::coroutine_handle<promise_type> h) { h.promise().pending = std::move(wait); }
        void await_resume() const {}
    };

    Routine() = default;
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept
    {
        if (this != &other) {
            Destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool IsValid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }
    std::coroutine_handle<promise_type> Handle() const { return handle_; }

private:
    void Destroy()
    {
        if (handle_) handle_.destroy();
        handle_ = {};
    }

    std::coroutine_handle<promise_type> handle_;
};

// `co_await Wait::Seconds(1)` inside a Routine.
inline Routine::Awaiter operator co_await(Wait wait) { return Routine::Awaiter{std::move(wait)}; }

} // namespace Engine
