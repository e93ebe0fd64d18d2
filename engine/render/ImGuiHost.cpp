#include "engine/render/ImGuiHost.h"

#include <cstdint>
#include <system_error>

#include <SDL.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include "engine/core/Log.h"
#include "engine/ui/UiFonts.h"

namespace Engine {
namespace {

// The OpenGL backend uploads the font atlas as RGBA, white with the glyphs' coverage in alpha.
// The same texture name is filled again with the coverage alone, one byte a texel, and read
// through a swizzle as (1, 1, 1, coverage): what the UI's shader samples is unchanged. Then the
// atlas's CPU pixels go (a new device rebuilds them from the fonts it keeps).
void ShrinkFontTexture()
{
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    unsigned char* coverage = nullptr;
    int width = 0, height = 0;
    atlas.GetTexDataAsAlpha8(&coverage, &width, &height);
    const auto name = static_cast<GLuint>(reinterpret_cast<std::uintptr_t>(atlas.TexID));
    if (name != 0 && coverage) {
        GLint bound = 0, alignment = 4;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
        glBindTexture(GL_TEXTURE_2D, name);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, coverage);
        const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
        glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    }
    atlas.ClearTexData();
}

} // namespace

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
        // before the first frame begins.
        ImFontAtlas* atlas = ImGui::GetIO().Fonts;
        auto bake = [atlas] {
            unsigned char* pixels = nullptr;
            int width = 0, height = 0;
            atlas->GetTexDataAsRGBA32(&pixels, &width, &height);
        };
        try {
            fontsBaking_ = std::async(std::launch::async, bake);
        } catch (const std::system_error&) { // no thread to spare: baked by the first frame
        }
    }
    if (!ImGui_ImplSDL2_InitForOpenGL(static_cast<SDL_Window*>(sdlWindow), glContext)) {
        Log::Error("The UI cannot attach to the window");
        Stop();
        return false;
    }
    if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
        Log::Error("The UI cannot draw with this OpenGL");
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
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        running_ = false;
        fontTextureShrunk_ = false;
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
    FinishFonts();
    ImGui_ImplOpenGL3_NewFrame(); // makes the backend's device objects on the first frame
    if (!fontTextureShrunk_) {
        ShrinkFontTexture();
        fontTextureShrunk_ = true;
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
    if (draw) ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

} // namespace Engine
