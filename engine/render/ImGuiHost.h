#pragma once
// Internal to the window renderer: hosts Dear ImGui on the window (its platform backend, and our
// UiBatchRenderer to draw) so the UI system can draw into ImGui's draw lists between BeginFrame
// and Finish. Uses the ImGui context that exists when it starts, or makes (and later destroys) its
// own with the UI's fonts.
#include <future>
#include <memory>

namespace Engine {

class UiBatchRenderer;

class ImGuiHost {
public:
    ImGuiHost();
    ~ImGuiHost();
    ImGuiHost(const ImGuiHost&) = delete;
    ImGuiHost& operator=(const ImGuiHost&) = delete;

    // sdlWindow: SDL_Window*, glContext: SDL_GLContext.
    bool Start(void* sdlWindow, void* glContext);
    void Stop();
    bool Running() const { return running_; }

    // An SDL_Event*.
    void ProcessEvent(const void* sdlEvent);
    void BeginFrame();
    // Ends the frame opened by BeginFrame; draws it into the bound framebuffer when `draw`.
    void Finish(bool draw);
    bool FrameOpen() const { return frameOpen_; }

private:
    // Waits for the font atlas baking on a worker since Start.
    void FinishFonts();

    std::future<void> fontsBaking_;
    std::unique_ptr<UiBatchRenderer> batch_;
    bool running_ = false;
    bool ownsContext_ = false;
    bool frameOpen_ = false;
    bool fontsUploaded_ = false; // by the first frame, once the worker has baked them
};

} // namespace Engine
