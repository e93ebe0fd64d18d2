/*
 * Finds the scene's renderer and passes capture work on to it; a missing renderer or an empty
 * rectangle is logged and shows in the return value.
 */
#include "engine/render/ScreenCapture.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace Engine {
namespace {

Renderer* RendererOf(Scene& scene, const char* what)
{
    Renderer* renderer = scene.GetSystem<Renderer>();
    if (!renderer) Log::Error(std::string(what) + " failed: the scene has no renderer");
    return renderer;
}

} // namespace

bool ScreenCapture::RequestCapture(Scene& scene, PixelRect rect, std::string path, Callback callback)
{
    Renderer* renderer = RendererOf(scene, "Screen capture");
    if (!renderer) return false;
    // Refused before queueing, so the callback does not run for this rectangle and false is the
    // caller's only signal.
    if (rect.Empty()) {
        Log::Error("Screen capture of " + path + " skipped: the rectangle is empty");
        return false;
    }
    renderer->RequestCapture(rect, std::move(path), std::move(callback));
    return true;
}

Image ScreenCapture::CaptureNow(Scene& scene, PixelRect rect)
{
    Renderer* renderer = RendererOf(scene, "Screen capture");
    if (!renderer) return {};
    if (rect.Empty()) {
        Log::Error("Screen capture skipped: the rectangle is empty");
        return {};
    }
    return renderer->ReadScreen(rect);
}

bool ScreenCapture::Screenshot(Scene& scene, std::string path, Callback callback)
{
    return RequestCapture(scene, FullScreen(scene), std::move(path), std::move(callback));
}

PixelRect ScreenCapture::FullScreen(Scene& scene)
{
    // Looks the renderer up without RendererOf, so a scene lacking one logs nothing here and falls
    // back to the input's screen size. Screenshot still fails afterwards, in RequestCapture.
    if (Renderer* renderer = scene.GetSystem<Renderer>()) {
        const glm::ivec2 size = renderer->ScreenSize();
        return {0, 0, size.x, size.y};
    }
    return {0, 0, scene.GetInput().ScreenWidth(), scene.GetInput().ScreenHeight()};
}

} // namespace Engine
