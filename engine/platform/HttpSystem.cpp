/*
 * Forwards the frame's input stage and shutdown to the client.
 */
#include "engine/platform/HttpSystem.h"

namespace Engine {

void HttpSystem::ProcessInput() { client_.Poll(); }

void HttpSystem::Shutdown() { client_.Shutdown(); }

} // namespace Engine
