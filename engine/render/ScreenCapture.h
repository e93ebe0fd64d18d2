#pragma once
// Pictures of the screen: rectangles in window pixels with the origin at the bottom left, as
// 24-bit RGB images and PNG files. Works with the window renderer and, with a synthetic frame of
// the right size, in headless runs.
//
//   RequestCapture  queued; taken once this frame (3D and UI) has been drawn, before it is shown,
//                   written atomically, then the callback runs (same frame, main thread).
//   CaptureNow      synchronous read; call it from an end-of-frame routine
//                   (co_await Wait::EndOfFrame()) so the frame is complete.
//   Screenshot      the whole window, queued like RequestCapture (the script driver's command).
#include <string>

#include "engine/render/Image.h"
#include "engine/render/PixelRect.h"
#include "engine/render/Renderer.h"

namespace Engine {

class Scene;

class ScreenCapture {
public:
    using Callback = Renderer::CaptureCallback;

    // False (and an error in the log) when the scene has no renderer or the rectangle is empty.
    static bool RequestCapture(Scene& scene, PixelRect rect, std::string path, Callback callback = {});
    // Empty image (and an error in the log) when the scene has no renderer or rect is empty.
    static Image CaptureNow(Scene& scene, PixelRect rect);
    static bool Screenshot(Scene& scene, std::string path, Callback callback = {});
    static PixelRect FullScreen(Scene& scene);
};

} // namespace Engine
