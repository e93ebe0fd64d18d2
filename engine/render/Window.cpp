/*
 * Opens an SDL window with an OpenGL 3.3 core context, feeds its events to Input and paces its
 * frames. Create builds an Impl, which owns the window, the context and the open game controllers
 * and carries the state that the other methods share. PumpEvents drains SDL's queue through
 * Impl::Handle, which turns mouse and touch into one pointer and pad buttons into named keys, then
 * shows each event to the hook. SwapBuffers presents the frame and sleeps to hold the frame cap,
 * while TakeFrameDelta separately measures the time between its own calls.
 */
#include "engine/render/Window.h"

#include <algorithm>
#include <filesystem>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <SDL.h>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace Engine {
namespace {

using Clock = std::chrono::steady_clock;

// A fraction of full deflection: raw axis values up to 6553 of 32767 count as rest.
constexpr float kStickDeadZone = 0.2f;

// The names go through the same KeyDown and KeyUp as keyboard keys. A button without a name here
// gives null, and Handle then drops its event.
const char* PadButtonName(Uint8 button)
{
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return "PadA";
    case SDL_CONTROLLER_BUTTON_B: return "PadB";
    case SDL_CONTROLLER_BUTTON_X: return "PadX";
    case SDL_CONTROLLER_BUTTON_Y: return "PadY";
    case SDL_CONTROLLER_BUTTON_START: return "PadStart";
    case SDL_CONTROLLER_BUTTON_BACK: return "PadBack";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "PadLeft";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "PadRight";
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return "PadUp";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "PadDown";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "PadLeftShoulder";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "PadRightShoulder";
    default: return nullptr;
    }
}

// Keys whose auto-repeat counts as new presses (editing a text field, moving the menu focus).
bool RepeatsAsPress(SDL_Keycode key)
{
    return key == SDLK_BACKSPACE || key == SDLK_DELETE || key == SDLK_LEFT || key == SDLK_RIGHT || key == SDLK_UP ||
           key == SDLK_DOWN || key == SDLK_TAB;
}

// Maps SDL's -32768..32767 to -1..1. The clamp is for -32768, which would come out just below -1.
// Values past the dead zone are not rescaled, so the result steps from 0 straight to about 0.2:
// 6553 gives 0, 6554 gives 0.20002.
float StickAxis(Sint16 value)
{
    const float v = std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f);
    return std::abs(v) < kStickDeadZone ? 0.0f : v;
}

// The window manager copies the pixels, so the surface only lives for the call.
bool HandIconOver(SDL_Window* window, const Image& icon)
{
    if (icon.Empty()) return false;
    Image rgba = icon.ToRgba();
    // The surface borrows rgba's pixels rather than copying them, so rgba has to outlive it;
    // freeing the surface leaves the pixels to rgba.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        rgba.Data(), rgba.Width(), rgba.Height(), 32, static_cast<int>(rgba.RowBytes()), SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Warning(std::string("The window icon cannot be set: ") + SDL_GetError());
        return false;
    }
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
    return true;
}

// A launcher that wants the time from its exec to the first frame on screen puts its monotonic
// clock (nanoseconds) into KICK_LAUNCH_NS just before the exec.
void ReportLaunchToFirstFrame(Clock::time_point presented)
{
    const char* stamp = std::getenv("KICK_LAUNCH_NS");
    if (!stamp || !*stamp) return;
    // The subtraction only makes sense if the launcher's clock and steady_clock count from the
    // same start, as the monotonic clock does on Linux. A difference of 250000000 ns is logged as
    // 250 ms.
    const long long launched = std::strtoll(stamp, nullptr, 10);
    const long long now = std::chrono::duration_cast<std::chrono::nanoseconds>(presented.time_since_epoch()).count();
    Log::Info("First frame presented " + std::to_string(static_cast<double>(now - launched) / 1e6) +
              " ms after launch");
}

// The usual ways of asking Mesa for its software rasteriser, read before any window opens.
bool SoftwareRasteriserRequested()
{
    // Set to anything but an empty text, "0" or "false", this settles it; otherwise the driver's
    // name decides, so GALLIUM_DRIVER=llvmpipe also counts.
    const char* always = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    if (always && *always && std::string_view(always) != "0" && std::string_view(always) != "false") return true;
    const char* driver = std::getenv("GALLIUM_DRIVER");
    return driver && Window::IsSoftwareRasteriser(driver);
}

// Whether the machine has no graphics device a driver could draw with (no render node, no
// proprietary device), so that only a software rasteriser can draw: a virtual display, say.
// Deciding this before the window opens saves opening it twice.
bool NoGraphicsDevice()
{
#ifdef __linux__
    // With an error code a missing /dev/dri yields an empty listing instead of an exception, and
    // the check goes on to the NVIDIA device.
    std::error_code ec;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().starts_with("renderD")) return false;
    return !std::filesystem::exists("/dev/nvidia0", ec);
#else
    // Elsewhere nothing is known before the window opens, so Create is left to judge by the
    // context's renderer.
    return false;
#endif
}

// GL_RENDERER of the current context, read through SDL (this file includes no OpenGL headers).
std::string ContextRenderer()
{
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    // Needs a current context, which SDL_GL_CreateContext has just made in Create. A missing
    // function or name gives an empty string, which IsSoftwareRasteriser does not match, so the
    // multisampled window is kept.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? std::string(reinterpret_cast<const char*>(name)) : std::string();
}

} // namespace

// Looks for known names anywhere in the text, whatever its case, so "llvmpipe (LLVM ...)" matches.
// It serves both a GL_RENDERER string and the value of GALLIUM_DRIVER.
bool Window::IsSoftwareRasteriser(std::string_view glRenderer)
{
    std::string lower(glRenderer);
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char above 127 can be.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swr"})
        if (lower.find(name) != std::string::npos) return true;
    return false;
}

// Holds what the window owns and the state kept between calls. Since the destructor copes with a
// null window or context, Create can drop a half-built Impl on any failure.
struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::vector<SDL_GameController*> pads;
    EventHook hook;
    bool closeRequested = false;
    int frameCap = 120;
    bool vsync = false;
    // Means something only while fingerDown is true.
    SDL_FingerID primaryFinger = 0;
    bool fingerDown = false;
    // Kept between events because each axis event carries one axis, while Input takes both
    // together.
    glm::vec2 stick{0.0f};
    Clock::time_point created = Clock::now();
    Clock::time_point nextDue{}; // when the frame cap lets the next swap finish
    Clock::time_point lastDelta{};
    // Negative until the first swap has returned.
    double firstFrameSeconds = -1.0;
    bool hasIcon = false;

    // The order matters: the context goes before its window, and the subsystems stop last, after
    // everything opened through them is closed.
    ~Impl()
    {
        for (SDL_GameController* pad : pads) SDL_GameControllerClose(pad);
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
    }

    // SDL counts y down from the top, Input's pointer up from the bottom: in a window 600 high, y
    // = 10 becomes 590. The height is in window units, like the mouse coordinates, not in drawable
    // pixels.
    glm::vec2 ToBottomLeft(float x, float y) const
    {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        return {x, static_cast<float>(h) - y};
    }

    void Handle(const SDL_Event& e, Input& input);
};

std::shared_ptr<Window> Window::Create(const WindowOptions& options)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Error(std::string("The window cannot open: ") + SDL_GetError());
        return nullptr;
    }
    // Made only once the subsystems have started, because its destructor stops them; from here on
    // each early return cleans up through it.
    auto impl = std::make_unique<Impl>();
    // SDL reads these attributes when it creates the window and context, so they have to be set
    // before the loop below.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    // Multisampled edges where the display offers them; without, the window opens plain. A
    // software rasteriser gets none: asked for by name, or the only one there can be, before the
    // window opens; else found out from the context, which then opens again without.
    int samples = std::max(options.msaaSamples, 0);
    if (samples > 0 && !options.msaaOnSoftware && (SoftwareRasteriserRequested() || NoGraphicsDevice())) {
        Log::Info("Window: a software rasteriser draws it, so edges are not multisampled");
        samples = 0;
    }
    // With 4 samples asked for, 4 is tried first and then 0. A try ends the loop when it yields a
    // context that is not a software rasteriser found against the options.
    for (const int attempt : {samples, 0}) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, attempt > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, attempt);
        impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        std::max(options.width, 1), std::max(options.height, 1), flags);
        if (impl->window) impl->context = SDL_GL_CreateContext(impl->window);
        const bool software =
            impl->context && attempt > 0 && !options.msaaOnSoftware && IsSoftwareRasteriser(ContextRenderer());
        if (impl->context && !software) {
            if (attempt > 0) Log::Info("Window: " + std::to_string(attempt) + " samples a pixel for smooth edges");
            break;
        }
        // The plain try is the last one, and with no samples wanted it is also the first, so the
        // second 0 is skipped. Whatever it left is kept for the checks below, which tell a missing
        // window from a missing context.
        if (attempt == 0) break;
        if (software)
            Log::Info("Window: a software rasteriser draws it, so it opens again without multisampled edges");
        else
            Log::Warning("The window opens without multisampled edges: " + std::string(SDL_GetError()));
        // The sample count is fixed when the window is created, so the window has to go as well as
        // the context. Both pointers are cleared so that the destructor cannot release them again
        // if the next try fails.
        if (impl->context) SDL_GL_DeleteContext(impl->context);
        impl->context = nullptr;
        if (impl->window) SDL_DestroyWindow(impl->window);
        impl->window = nullptr;
    }
    if (!impl->window) {
        Log::Error(std::string("The window cannot open: ") + SDL_GetError());
        return nullptr;
    }
    impl->hasIcon = HandIconOver(impl->window, options.icon);
    if (!impl->context) {
        Log::Error(std::string("The window has no OpenGL 3.3: ") + SDL_GetError());
        return nullptr;
    }
    // The swap interval belongs to the current context, so this comes before it is set.
    SDL_GL_MakeCurrent(impl->window, impl->context);
    impl->vsync = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    // Negative caps become 0, which SwapBuffers takes as no cap.
    impl->frameCap = std::max(options.frameCap, 0);
    // SDL sends SDL_TEXTINPUT only while text input is on; Handle passes that text to Input::Type.
    SDL_StartTextInput();
    return std::shared_ptr<Window>(new Window(std::move(impl)));
}

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Defined here because unique_ptr needs the complete Impl to delete it.
Window::~Window() = default;

// Applies one event to Input and to the state that lasts between events: the held finger, the
// stick, the open pads and the close request. Closing is only noted here; PumpEvents reports it.
void Window::Impl::Handle(const SDL_Event& e, Input& input)
{
    switch (e.type) {
    case SDL_QUIT: closeRequested = true; break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) closeRequested = true;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.SetWindowFocused(false);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) input.SetWindowFocused(true);
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) input.SetWindowMinimised(true);
        if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_MAXIMIZED)
            input.SetWindowMinimised(false);
        break;
    case SDL_MOUSEBUTTONDOWN:
        // SDL also sends made-up mouse events for touches. They are skipped here because the
        // finger cases handle the touch itself, and it would otherwise press twice.
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
            input.PointerDown(ToBottomLeft(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
            // Moving first puts the release where the button came up, even if no motion event led
            // there.
            input.PointerMove(ToBottomLeft(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            input.PointerUp();
        }
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID && !fingerDown)
            input.PointerMove(ToBottomLeft(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // The first finger down becomes the pointer, and others are ignored until it lifts. A
        // second finger still resting then stays ignored, as it must go down anew to take over.
        if (e.type == SDL_FINGERDOWN && !fingerDown) {
            fingerDown = true;
            primaryFinger = e.tfinger.fingerId;
        } else if (!fingerDown || e.tfinger.fingerId != primaryFinger) {
            break;
        }
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        // Finger coordinates run from 0 to 1 with y down, so they are scaled to the window and
        // flipped: y = 0.25 in a window 600 high gives 450.
        const glm::vec2 p{e.tfinger.x * static_cast<float>(w), (1.0f - e.tfinger.y) * static_cast<float>(h)};
        if (e.type == SDL_FINGERDOWN) {
            input.PointerDown(p);
        } else if (e.type == SDL_FINGERMOTION) {
            input.PointerMove(p);
        } else {
            input.PointerMove(p);
            input.PointerUp();
            fingerDown = false;
        }
        break;
    }
    case SDL_KEYDOWN: {
        const std::string name = SDL_GetKeyName(e.key.keysym.sym);
        if (name.empty()) break;
        // Auto-repeat is dropped except for the editing and focus keys. For those a release is
        // sent first, so that the KeyDown after it reads as a new press of a key still held.
        if (e.key.repeat) {
            if (!RepeatsAsPress(e.key.keysym.sym)) break;
            input.KeyUp(name);
        }
        input.KeyDown(name);
        // Repeats are left out, or holding F11 would flip the mode back and forth. Input has
        // already received the key as well.
        if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
            const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
            SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        }
        break;
    }
    case SDL_KEYUP: {
        const std::string name = SDL_GetKeyName(e.key.keysym.sym);
        if (!name.empty()) input.KeyUp(name);
        break;
    }
    case SDL_TEXTINPUT: input.Type(e.text.text); break;
    case SDL_CONTROLLERDEVICEADDED:
        // For an added device, which is a device index; for a removed one, below, it is an
        // instance id. That is why removal compares joystick instance ids.
        if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) pads.push_back(pad);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        for (auto it = pads.begin(); it != pads.end(); ++it)
            if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == e.cdevice.which) {
                SDL_GameControllerClose(*it);
                // Erasing invalidates the iterator, so the loop has to stop here.
                pads.erase(it);
                break;
            }
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (const char* name = PadButtonName(e.cbutton.button)) {
            if (e.type == SDL_CONTROLLERBUTTONDOWN)
                input.KeyDown(name);
            else
                input.KeyUp(name);
        }
        break;
    case SDL_CONTROLLERAXISMOTION:
        // Only the left stick is read; other axes just resend the last position. Pads share this
        // one stick, so the latest event wins.
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stick.x = StickAxis(e.caxis.value);
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stick.y = -StickAxis(e.caxis.value); // up is positive
        input.SetStick(stick);
        break;
    default: break;
    }
}

// Call it on the thread that created the window, as SDL requires for polling events. Once closing
// has been requested it returns false on every later call, since nothing clears the request.
bool Window::PumpEvents(Input& input)
{
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        impl_->Handle(e, input);
        // The hook runs after Input has taken the event, and sees events that Handle ignores too.
        if (impl_->hook) impl_->hook(&e);
    }
    // Read after the queue is drained, so a resize in this batch already counts.
    const glm::ivec2 size = Size();
    input.SetScreenSize(size.x, size.y);
    return !impl_->closeRequested;
}

bool Window::PumpEvents(Scene& scene)
{
    const bool open = PumpEvents(scene.GetInput());
    if (!open) scene.RequestQuit();
    return open;
}

bool Window::CloseRequested() const { return impl_->closeRequested; }

glm::ivec2 Window::Size() const
{
    int w = 0, h = 0;
    SDL_GetWindowSize(impl_->window, &w, &h);
    return {w, h};
}

// In pixels, which can outnumber the window units of Size on a high-DPI display.
glm::ivec2 Window::DrawableSize() const
{
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return {w, h};
}

// Drawable pixels per window unit, taken from the widths: 1600 over 800 gives 2. A window of zero
// width gives 1 rather than a division by zero.
float Window::PixelScale() const
{
    const glm::ivec2 size = Size();
    return size.x > 0 ? static_cast<float>(DrawableSize().x) / static_cast<float>(size.x) : 1.0f;
}

bool Window::HasIcon() const { return impl_->hasIcon; }

// The new icon is tried first, because the other order would skip the call once an icon is set. A
// failed try leaves the flag as it was.
void Window::SetIcon(const Image& icon) { impl_->hasIcon = HandIconOver(impl_->window, icon) || impl_->hasIcon; }

bool Window::IsMinimised() const { return (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_MINIMIZED) != 0; }

// SDL_WINDOW_FULLSCREEN_DESKTOP includes the bit of SDL_WINDOW_FULLSCREEN, so a nonzero result
// covers both kinds of fullscreen.
bool Window::IsFullscreen() const { return (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void Window::SetFullscreen(bool fullscreen)
{
    if (SDL_SetWindowFullscreen(impl_->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warning(std::string("Fullscreen is not available: ") + SDL_GetError());
}

void Window::SetTitle(const std::string& title) { SDL_SetWindowTitle(impl_->window, title.c_str()); }

void Window::Hide() { SDL_HideWindow(impl_->window); }

void Window::SetFrameCap(int framesPerSecond) { impl_->frameCap = std::max(framesPerSecond, 0); }

void Window::SwapBuffers()
{
    SDL_GL_SwapWindow(impl_->window);
    const Clock::time_point now = Clock::now();
    // Measured before the cap's sleep, so the wait does not count towards the first frame.
    if (impl_->firstFrameSeconds < 0.0) {
        impl_->firstFrameSeconds = std::chrono::duration<double>(now - impl_->created).count();
        ReportLaunchToFirstFrame(now);
    }
    if (impl_->frameCap <= 0) return;
    // Each frame's deadline is one budget after the last one's, so a frame that ran long is made
    // up by the next ones sleeping less and the average meets the cap; a frame more than a whole
    // budget late starts the count again rather than being followed by a burst.
    const auto budget =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / impl_->frameCap));
    // With a cap of 120 the budget is about 8.33 ms. For a deadline at 100 ms, arriving at 95
    // sleeps until 100; arriving at 104 does not sleep, and the next deadline is still 108.33;
    // arriving at 110 is over a budget late, so the count restarts and the next is 118.33.
    if (impl_->nextDue == Clock::time_point{} || now > impl_->nextDue + budget)
        impl_->nextDue = now;
    else if (now < impl_->nextDue)
        std::this_thread::sleep_until(impl_->nextDue);
    impl_->nextDue += budget;
}

// Each call restarts the measurement, so call it once a frame; a second caller would split the
// time. The first call has nothing to measure from and returns 1/60 s. A stall of 3 s returns
// 0.25, and the rest is dropped rather than carried over.
float Window::TakeFrameDelta()
{
    const Clock::time_point now = Clock::now();
    float delta = 1.0f / 60.0f;
    if (impl_->lastDelta != Clock::time_point{})
        delta = std::clamp(std::chrono::duration<float>(now - impl_->lastDelta).count(), 0.0f, 0.25f);
    impl_->lastDelta = now;
    return delta;
}

// Counted from the making of Impl in Create, after SDL's subsystems have started; -1 before the
// first swap.
double Window::SecondsToFirstFrame() const { return impl_->firstFrameSeconds; }

// Replaces the previous hook; an empty one stops the calls.
void Window::SetEventHook(EventHook hook) { impl_->hook = std::move(hook); }

// An SDL_Window that this object still owns: it must not be destroyed by the caller or used after
// the Window is gone. The same holds for the context below.
void* Window::NativeWindow() const { return impl_->window; }

void* Window::NativeContext() const { return impl_->context; }

} // namespace Engine
