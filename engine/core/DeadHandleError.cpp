/*
 * Logs, asserts, then throws; the log comes first because a failed assert ends the process before
 * the throw.
 */
#include "engine/core/DeadHandleError.h"

#include <cassert>

#include "engine/core/Log.h"

namespace Engine {

DeadHandleError::DeadHandleError() : std::logic_error(Message) {}

void DeadHandleError::Raise()
{
    Log::Error(Message);
    assert(false && "dereferenced a handle whose target is gone; check Get() where the target may be gone");
    throw DeadHandleError();
}

} // namespace Engine
