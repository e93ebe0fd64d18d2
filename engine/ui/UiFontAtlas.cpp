/*
 * Remembers the two installed faces and offers one only while the current ImGui atlas lists it,
 * falling back to ImGui's current font.
 */
#include "engine/ui/UiFontAtlas.h"

#include <imgui.h>

namespace Engine::UI {
namespace {

ImFont* g_regular = nullptr;
ImFont* g_bold = nullptr;

bool InCurrentAtlas(const ImFont* font)
{
    if (!font || !ImGui::GetCurrentContext()) return false;
    // Compares addresses without dereferencing, since the stored font may have gone with its
    // atlas.
    for (const ImFont* f : ImGui::GetIO().Fonts->Fonts)
        if (f == font) return true;
    return false;
}

} // namespace

void UiFontAtlas::Set(ImFont* regular, ImFont* bold)
{
    g_regular = regular;
    g_bold = bold;
}

ImFont* UiFontAtlas::Face(bool bold)
{
    ImFont* wanted = bold ? g_bold : g_regular;
    if (InCurrentAtlas(wanted)) return wanted;
    return ImGui::GetFont();
}

} // namespace Engine::UI
