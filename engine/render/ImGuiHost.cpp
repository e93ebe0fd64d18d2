#include "engine/render/ImGuiHost.h"

#include <system_error>

#include <SDL.h>
#include <imgui.h>
#include <backends/imgui_impl_sdl.h>

#include "engine/core/Log.h"
#include "engine/render/UiBatchRenderer.h"
#include "engine/ui/UiFonts.h"

namespace Engine {
namespace {

constexpr float kCurveError = 0.75f;

} // namespace

ImGuiHost::ImGuiHost() = default;

ImGuiHost::~ImGuiHost() { Stop(); }

bool ImGuiHost::Start(void* sdlWindow, void* glContext)
{
    if (running_) return true;
    if (!ImGui::GetCurrentContext()) {
        ImGui::CreateContext();
        ownsContext_ = true;
        ImGui::GetIO().IniFilename = nullptr; // no imgui.ini next to the game
        if (!UI::UiFonts::InstallIntoImGui()) Log::Warning("The UI font files are missing; using the built-in font");
        // The glyphs are baked on a worker while the scene is built; nothing reads the atlas
        // before the first frame begins, which uploads it.
        ImFontAtlas* atlas = ImGui::GetIO().Fonts;
        auto bake = [atlas] {
            unsigned char* pixels = nullptr;
            int width = 0, height = 0;
            atlas->GetTexDataAsAlpha8(&pixels, &width, &height);
        };
        try {
            fontsBaking_ = std::async(std::launch::async, bake);
        } catch (const std::system_error&) { // no thread to spare: baked by the first frame
        }
    }
    // Curves and rounded corners are cut into chords no more than this many pixels inside the
    // true curve: finer than that does not show once the edges are smoothed, and costs triangles.
    ImGui::GetStyle().CircleTessellationMaxError = kCurveError;
    if (!ImGui_ImplSDL2_InitForOpenGL(static_cast<SDL_Window*>(sdlWindow), glContext)) {
        Log::Error("The UI cannot attach to the window");
        Stop();
        return false;
    }
    batch_ = std::make_unique<UiBatchRenderer>();
    if (!batch_->Start()) {
        Log::Error("The UI cannot draw with this OpenGL");
        batch_.reset();
        ImGui_ImplSDL2_Shutdown();
        Stop();
        return false;
    }
    running_ = true;
    return true;
}

void ImGuiHost::FinishFonts()
{
    if (fontsBaking_.valid()) fontsBaking_.get();
}

void ImGuiHost::Stop()
{
    FinishFonts();
    if (running_) {
        if (frameOpen_) ImGui::EndFrame();
        frameOpen_ = false;
        batch_.reset();
        ImGui_ImplSDL2_Shutdown();
        running_ = false;
        fontsUploaded_ = false;
    }
    if (ownsContext_) {
        ImGui::DestroyContext();
        ownsContext_ = false;
    }
}

void ImGuiHost::ProcessEvent(const void* sdlEvent)
{
    if (running_) ImGui_ImplSDL2_ProcessEvent(static_cast<const SDL_Event*>(sdlEvent));
}

void ImGuiHost::BeginFrame()
{
    if (!running_ || frameOpen_) return;
    if (!fontsUploaded_) { // the glyphs are baked by now, or are baked here
        FinishFonts();
        batch_->UploadFonts();
        fontsUploaded_ = true;
        // The atlas' copies of the font files go once the glyphs are up: a context of our own is
        // made again, fonts and all, by a later Start; one from outside keeps them to bake again.
        if (ownsContext_) ImGui::GetIO().Fonts->ClearInputData();
    }
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    frameOpen_ = true;
}

void ImGuiHost::Finish(bool draw)
{
    if (!running_ || !frameOpen_) return;
    frameOpen_ = false;
    ImGui::Render();
    if (draw) batch_->Draw(*ImGui::GetDrawData());
}

} // namespace Engine
