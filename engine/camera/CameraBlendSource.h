#pragma once
// Where a blend starts: a virtual camera followed live while it exists, or a fixed view.
#include "engine/camera/CameraState.h"
#include "engine/core/Handle.h"

namespace Engine {

class VirtualCamera;

struct CameraBlendSource {
    Handle<VirtualCamera> camera; // empty: blend from `snapshot`
    CameraState snapshot;

    CameraState State() const; // the camera's current state, or the snapshot once it is gone
};

} // namespace Engine
