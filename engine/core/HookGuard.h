#pragma once
// Runs one component hook so that an exception it throws ends only that hook: the error is
// logged as "<hook> of <object> failed[: what]" and the caller (the frame loop, a physics step's
// contact delivery) goes on with the next component.
#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace Engine {

template <class F>
void HookGuard(const char* hook, Component& c, F&& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(std::string(hook) + " of " + c.Object().Name() + " failed: " + e.what());
    } catch (...) {
        Log::Error(std::string(hook) + " of " + c.Object().Name() + " failed");
    }
}

} // namespace Engine
