#pragma once
// The fonts of the UI. Text is measured the same way with and without a window (from the font
// files), so layouts match between headless runs and the window.
//
// Window: call UiFonts::InstallIntoImGui() after creating the ImGui context and before its first
// frame (before the renderer backend builds the font texture); it adds the regular and bold faces
// to the ImGui font atlas. Without it (or without the font files) text falls back to ImGui's
// built-in font.
#include <span>
#include <string>

#include <imgui.h>

namespace Engine::UI {

class UiFonts {
public:
    static bool InstallIntoImGui();
    // Path of the regular / bold font file used ("" when none was found).
    static std::string RegularPath();
    static std::string BoldPath();
    // The regular / bold font file, read once for measuring text and kept for the program (empty
    // when none was found). The font atlases bake from these bytes rather than reading the files again.
    static std::span<const unsigned char> FileBytes(bool bold);
    // Adds the regular / bold face to `atlas` from FileBytes; null without the file.
    static ImFont* AddTo(ImFontAtlas& atlas, bool bold, float size, ImFontConfig config, const ImWchar* ranges);
    // Pixel size the faces are rasterised at in the atlas.
    static constexpr float kAtlasSize = 48.0f;
};

} // namespace Engine::UI
