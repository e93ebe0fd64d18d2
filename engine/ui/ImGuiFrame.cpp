/*
 * Reports a frame as closed when there is no current context at all.
 */
#include "engine/ui/ImGuiFrame.h"

#include <imgui.h>
#include <imgui_internal.h>

namespace Engine::UI {

bool ImGuiFrame::IsOpen()
{
    ImGuiContext* context = ImGui::GetCurrentContext();
    return context && context->WithinFrameScope;
}

} // namespace Engine::UI
