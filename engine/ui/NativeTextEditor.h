#pragma once
// Engine side: the window seam of input fields (UiSystem::SetNativeTextEditing). While it is on,
// the focused field is edited in a Dear ImGui text box laid over it, drawn at stage 7 inside the
// ImGui frame, so the platform's own text input (IME, clipboard) works; the field's label is not
// drawn meanwhile, and the UI's own typing leaves the field alone (see Shown). The box takes the
// keyboard focus on its first frame only, and again whenever another field gains the focus.
#include <glm/vec2.hpp>

struct ImVec2;

namespace Engine::UI {

class InputField;

class NativeTextEditor {
public:
    // At the start of each draw, before the box may be drawn.
    void BeginFrame() { shown_ = false; }
    // Draws the box over the field, if the field has a rectangle; screenHeight in pixels.
    void Draw(InputField* field, float screenHeight);
    // After each draw: whether the box was up decides if the next one asks for the keyboard.
    void EndFrame() { wasShown_ = shown_; }
    // The focus moved to another field, or to none.
    void Restart() { wasShown_ = false; }
    // The box was drawn in the last frame: it has the typed text.
    bool Shown() const { return shown_; }

private:
    ImVec2 ToImGui(glm::vec2 p) const;

    bool shown_ = false;
    bool wasShown_ = false;
    float screenHeight_ = 0.0f;
    char editBuffer_[512] = {};
};

} // namespace Engine::UI
