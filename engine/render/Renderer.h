#pragma once
// The drawing system of a scene (an EngineSystem). Stage 7: DrawScene draws every camera's view of
// the 3D scene and opens the UI frame, DrawUi lets the UI system fill it. The UI is rendered into
// the frame when a capture reads it at end of frame (stage 8) or, at the latest, in Present, which
// also serves queued captures and shows the frame. Two kinds: the window renderer (OpenGL 3.3 in a
// Window) and NullRenderer for headless runs, which draws nothing but serves captures with a
// synthetic picture of the right size, so every code path runs.
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/render/Image.h"
#include "engine/render/PixelRect.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderStats.h"

namespace Engine {

class Scene;
class Window;

class Renderer : public EngineSystem {
public:
    using CaptureCallback = std::function<void(bool written, const std::string& path)>;

    // Adds the window renderer to the scene. If the window's OpenGL context cannot be set up it
    // logs an error and adds a NullRenderer instead, so the game still runs.
    static Renderer& Install(Scene& scene, Window& window);

    ~Renderer() override;

    Scene& GetScene() const { return scene_; }
    virtual bool IsHeadless() const = 0;
    // Window pixels (what the pointer and the UI use).
    virtual glm::ivec2 ScreenSize() const = 0;
    // The drawn frame inside rect (window pixels, origin bottom left), 3D and UI, as RGB with the
    // top row first; pixels outside the screen are black. Meaningful from the end of the draw
    // stage until Present (end-of-frame routines).
    virtual Image ReadScreen(PixelRect rect) = 0;

    // Queues a capture served once this frame has been drawn, before it is shown: rect is read,
    // written as a 24-bit PNG to path (atomically) and then the callback runs.
    void RequestCapture(PixelRect rect, std::string path, CaptureCallback callback = {});
    std::size_t PendingCaptures() const { return captures_.size(); }

    RenderQuality& Quality() { return quality_; }
    const RenderStats& Stats() const { return stats_; }

protected:
    explicit Renderer(Scene& scene);
    // Derived Present calls this once the frame (UI included) is complete.
    void ServeCaptures();

    RenderStats stats_;
    RenderQuality quality_;

private:
    struct CaptureRequest {
        PixelRect rect;
        std::string path;
        CaptureCallback callback;
    };

    Scene& scene_;
    std::vector<CaptureRequest> captures_;
};

} // namespace Engine
