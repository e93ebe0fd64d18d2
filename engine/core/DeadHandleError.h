#pragma once
// What a handle does when it is dereferenced (operator-> or operator*) while its target is gone
// or it never had one: a programmer error. A debug build stops at the assert. A release build logs
// the error and throws DeadHandleError; the scene's guards catch it (around the creation, start,
// tick, enable and destroy hooks, contact callbacks, routines, UI listeners and tween callbacks),
// so the call that made the mistake ends there and the frame goes on. Code that may meet a gone
// target checks Get() for nullptr anyway.
#include <stdexcept>

namespace Engine {

class DeadHandleError : public std::logic_error {
public:
    static constexpr const char* Message = "A handle was dereferenced after its target was destroyed (or it had none)";

    DeadHandleError();

    // Asserts in a debug build; logs and throws in a release build. Never returns.
    [[noreturn]] static void Raise();
};

} // namespace Engine
