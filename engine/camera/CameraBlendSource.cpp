/*
 * Looks the camera up on each call, so the blend's start can move.
 */
#include "engine/camera/CameraBlendSource.h"

#include "engine/camera/VirtualCamera.h"

namespace Engine {

CameraState CameraBlendSource::State() const
{
    if (const VirtualCamera* c = camera.Get()) return c->State();
    return snapshot;
}

} // namespace Engine
