#pragma once
// An editable one-line text. A click on it focuses it (a click elsewhere or Return ends the
// edit). While focused, the text typed this frame (Input::TypedText) is added character by
// character and the "Backspace" key removes the last character; each accepted change raises
// OnValueChanged with the new text (so several characters typed in one frame raise it once per
// character). The content type filters characters, the character limit (in characters, not
// bytes; 0 = none) caps the length. The text is shown in the text label set as its text
// component, the placeholder label shows while the text is empty.
//
// Window seam: with UiSystem::SetNativeTextEditing(true) and an ImGui frame, the focused field is
// edited by an ImGui text box drawn over it (caret, selection, clipboard), which hands every
// change to ReplaceText; the typed-text path is then off for it.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/ui/UiParts.h"
#include "engine/core/Handle.h"
#include "engine/ui/UiEvent.h"

namespace Engine::UI {

class TextLabel;

enum class ContentType {
    Standard,      // any printable character
    IntegerNumber, // digits, a leading minus sign
    Name,          // letters, spaces, apostrophes and hyphens; each word starts upper case
};

class InputField final : public Component {
public:
    const std::string& Text() const { return text_; }
    // Replaces the text (filtered and capped) and raises OnValueChanged if it changed.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);

    std::size_t CharacterLimit() const { return characterLimit_; }
    void SetCharacterLimit(std::size_t limit);
    ContentType GetContentType() const { return contentType_; }
    void SetContentType(ContentType type) { contentType_ = type; }
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    bool IsInteractable() const;

    UiEvent<const std::string&>& OnValueChanged() { return onValueChanged_; }
    UiEvent<const std::string&>& OnEndEdit() { return onEndEdit_; }

    TextLabel* TextComponent() const { return textComponent_.Get(); }
    void SetTextComponent(TextLabel* label);
    TextLabel* Placeholder() const { return placeholder_.Get(); }
    void SetPlaceholder(TextLabel* label);

    bool IsFocused() const { return focused_; }
    // Focus through the UI system (one focused field at a time); Unfocus raises OnEndEdit.
    void Focus();
    void Unfocus();

    // Editing. Each accepted character raises OnValueChanged; returns how many were accepted.
    int TypeText(std::string_view utf8);
    void Backspace();
    // A whole new text from an editor backend: filtered, capped, one OnValueChanged if changed.
    void ReplaceText(std::string_view utf8);
    // Characters (UTF-8 code points) of the text.
    std::size_t Length() const;

    void OnCreate() override;
    void OnDisable() override;
    std::string_view TypeName() const override { return "InputField"; }
    void Describe(nlohmann::json& out) const override;

    // Engine side (the UI system).
    void SetFocusedState(bool focused);
    void RefreshLabels();

private:
    // Whether `c` may follow `current`, and how it is written there (name capitals).
    bool Accepts(const std::string& current, char32_t c) const;
    char32_t Shape(const std::string& current, char32_t c) const;
    std::string Filter(std::string_view utf8) const;
    void Changed();

    std::string text_;
    std::size_t characterLimit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    bool interactable_ = true;
    bool focused_ = false;
    Handle<TextLabel> textComponent_;
    Handle<TextLabel> placeholder_;
    UiEvent<const std::string&> onValueChanged_;
    UiEvent<const std::string&> onEndEdit_;
    UiPartToken partToken_;
};

} // namespace Engine::UI
