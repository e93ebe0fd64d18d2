/*
 * Edits an input field through an ImGui text box laid over its screen rectangle. Each Draw copies
 * the field's text into a buffer, lets ImGui edit it and hands a changed buffer to ReplaceText, so
 * the field's own filter decides what stays. Draw needs an open ImGui frame.
 */
#include "engine/ui/NativeTextEditor.h"

#include <algorithm>
#include <cstring>

#include <glm/geometric.hpp>
#include <imgui.h>

#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiFontAtlas.h"

namespace Engine::UI {

// ImGui counts y down from the top: at a height of 1080, y 1000 becomes 80.
ImVec2 NativeTextEditor::ToImGui(glm::vec2 p) const { return ImVec2(p.x, screenHeight_ - p.y); }

void NativeTextEditor::Draw(InputField* field, float screenHeight)
{
    screenHeight_ = screenHeight;
    const RectTransform* rect = field ? field->GetComponent<RectTransform>() : nullptr;
    if (!field || !rect) return;
    const UiRect box = rect->ScreenRect();
    const TextLabel* label = field->TextComponent();
    // The matrix's second column gives the vertical scale: size 20 at scale 1.5 gives 30 pixels.
    const float pixelSize = label ? label->DrawnFontSize() *
                                        glm::length(glm::vec2(label->GetComponent<RectTransform>()->LocalToScreen()[1]))
                                  : 24.0f;
    ImGui::SetNextWindowPos(ToImGui({box.min.x, box.max.y}));
    ImGui::SetNextWindowSize(ImVec2(box.Width(), box.Height()));
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove;
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    if (ImGui::Begin("##kick-input-field", nullptr, flags)) {
        ImFont* font = UiFontAtlas::Face(label && label->Bold());
        ImGui::PushFont(font);
        ImGui::SetWindowFontScale(pixelSize / std::max(1.0f, font->FontSize));
        if (label)
            ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(label->Color().r, label->Color().g, label->Color().b, 1.0f));
        ImGui::PushStyleColor(ImGuiCol_FrameBg, ImVec4(0, 0, 0, 0));
        ImGui::SetNextItemWidth(box.Width());
        if (!wasShown_) ImGui::SetKeyboardFocusHere();
        std::strncpy(editBuffer_, field->Text().c_str(), sizeof editBuffer_ - 1);
        // strncpy writes no terminator when the text fills the buffer.
        editBuffer_[sizeof editBuffer_ - 1] = '\0';
        if (ImGui::InputText("##text", editBuffer_, sizeof editBuffer_)) field->ReplaceText(editBuffer_);
        // The text colour was pushed only with a label, so the count must match.
        ImGui::PopStyleColor(label ? 2 : 1);
        ImGui::SetWindowFontScale(1.0f);
        ImGui::PopFont();
    }
    // ImGui requires End even when Begin returned false.
    ImGui::End();
    ImGui::PopStyleVar();
    shown_ = true;
}

} // namespace Engine::UI
