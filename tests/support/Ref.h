#pragma once
// The target of a pointer or handle that a test needs to be there: a missing one fails the test
// with an exception instead of a crash.
#include <stdexcept>

#include "engine/core/Handle.h"

namespace TestSupport {

template <class T>
T& Ref(T* pointer)
{
    if (pointer) return *pointer;
    throw std::logic_error("a part of the scene the test needs is missing");
}

template <class T>
T& Ref(const Engine::Handle<T>& handle)
{
    return Ref(handle.Get());
}

} // namespace TestSupport
