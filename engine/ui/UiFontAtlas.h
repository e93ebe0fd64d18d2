#pragma once
// Internal to engine/ui: the ImGui fonts installed by UiFonts, for the painter. Only valid while
// they belong to the current ImGui context's atlas (checked on every use).
struct ImFont;

namespace Engine::UI {

class UiFontAtlas {
public:
    static void Set(ImFont* regular, ImFont* bold);
    // The face to draw with in the current context (ImGui's current font when ours are absent).
    static ImFont* Face(bool bold);
};

} // namespace Engine::UI
