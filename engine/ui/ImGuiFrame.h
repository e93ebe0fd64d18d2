#pragma once
// Engine side: whether the current Dear ImGui context is inside a frame, between NewFrame and
// EndFrame (or Render). The UI draws into a frame only when one is open: headless runs and tests
// have no context or no frame. Dear ImGui's public API has no such question, so this is the one
// place that reads its internal state (imgui_internal.h); nothing else in the engine includes it.
namespace Engine::UI {

class ImGuiFrame {
public:
    static bool IsOpen();
};

} // namespace Engine::UI
