#pragma once
// The game window with its OpenGL 3.3 core context. The app's loop is:
//
//   auto window = Engine::Window::Create(options);      // nullptr (and a log line) on failure
//   Engine::Renderer::Install(scene, *window);
//   while (window->PumpEvents(scene)) scene.Tick(window->TakeFrameDelta());
//
// PumpEvents writes the frame's input (primary pointer = left mouse button or first finger,
// positions in window pixels with the origin at the bottom left; keys by name such as "Escape",
// "Backspace", "Return", "Space", "Left", "Right"; typed UTF-8 text; game-controller buttons as
// keys "PadA", "PadB", "PadX", "PadY", "PadStart", "PadBack", "PadLeft", "PadRight", "PadUp",
// "PadDown", "PadLeftShoulder", "PadRightShoulder" and the left stick; the window's focus and
// whether it is minimised; the screen size) and hands
// every event to the UI host. F11 toggles fullscreen. Closing the window asks the scene to quit.
//
// The window must outlive the scene's renderer; the renderer keeps it alive through
// shared_from_this, so either destruction order is safe.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/render/WindowOptions.h"

namespace Engine {

class Input;
class Scene;

class Window : public std::enable_shared_from_this<Window> {
public:
    static std::shared_ptr<Window> Create(const WindowOptions& options = {});
    // Whether an OpenGL renderer name (GL_RENDERER) is a rasteriser that runs on the processor.
    static bool IsSoftwareRasteriser(std::string_view glRenderer);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Returns false once the window has been asked to close.
    bool PumpEvents(Input& input);
    // The same, and scene.RequestQuit() on close.
    bool PumpEvents(Scene& scene);
    bool CloseRequested() const;

    glm::ivec2 Size() const;         // window pixels
    glm::ivec2 DrawableSize() const; // framebuffer pixels (larger on high-DPI screens)
    float PixelScale() const;        // drawable / window, horizontally
    bool IsMinimised() const;
    bool IsFullscreen() const;
    void SetFullscreen(bool fullscreen);
    void ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }
    void SetTitle(const std::string& title);
    // True once an icon was handed to the window manager (WindowOptions::icon or SetIcon).
    bool HasIcon() const;
    // Hands `icon` to the window manager once the window is open; an empty one changes nothing.
    void SetIcon(const Image& icon);
    void SetFrameCap(int framesPerSecond);
    // Takes the window off the screen at once (at quit, while the game still finishes its work).
    void Hide();

    // Shows the drawn frame, then waits out the rest of the frame cap.
    void SwapBuffers();
    // Seconds since the previous call (1/60 on the first), at most 0.25.
    float TakeFrameDelta();
    // Seconds from Create to the first SwapBuffers; negative before it.
    double SecondsToFirstFrame() const;

    // Renderer side: the raw event hook (argument: const SDL_Event*), the SDL window and context.
    using EventHook = std::function<void(const void* sdlEvent)>;
    void SetEventHook(EventHook hook);
    void* NativeWindow() const;
    void* NativeContext() const;

private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace Engine
