/*
 * Keeps an input field's text within its content type and character limit, and keeps its labels
 * and listeners in step with it. Typed text and whole replacements go character by character
 * through Shape and then Accepts, each judged against the text accepted so far. Changed then
 * refreshes the labels before it raises the event, so listeners see labels that already match.
 * Focus goes through the scene's UiSystem when there is one, and SetFocusedState flips the flag
 * and raises the end-edit event.
 */
#include "engine/ui/InputField.h"

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Utf8.h"

namespace Engine::UI {
namespace {

bool IsAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
// Letters beyond ASCII (accented names) count as letters; symbols and punctuation blocks do not.
bool IsNameLetter(char32_t c)
{
    if (IsAsciiLetter(c)) return true;
    if (c < 0xC0) return false;
    if (c == 0xD7 || c == 0xF7) return false;     // multiplication and division signs
    if (c >= 0x2000 && c <= 0x2BFF) return false; // punctuation, symbols, arrows
    if (c >= 0xFE00 && c <= 0xFFFF) return false; // variation selectors, specials
    return c < 0x1F000;                           // not emoji
}

char32_t LastCodePoint(std::string_view text)
{
    // The 0 for empty text equals none of the separators that Accepts and Shape compare it with.
    if (text.empty()) return 0;
    std::size_t pos = Utf8::LastStart(text);
    return Utf8::Next(text, pos);
}

} // namespace

void InputField::SetText(std::string text) { ReplaceText(text); }

void InputField::SetTextWithoutNotify(std::string text)
{
    text_ = Filter(text);
    RefreshLabels();
}

void InputField::SetCharacterLimit(std::size_t limit)
{
    characterLimit_ = limit;
    // Refiltering cuts the text silently: "Anna" under a limit of 2 becomes "An". A limit of 0
    // means none, so nothing is cut.
    if (limit > 0 && Length() > limit) SetTextWithoutNotify(text_);
}

bool InputField::IsInteractable() const
{
    return interactable_ && IsActiveAndEnabled() && PanelGroup::GroupsAllowInteraction(Object());
}

void InputField::SetTextComponent(TextLabel* label)
{
    textComponent_ = label;
    RefreshLabels();
}

void InputField::SetPlaceholder(TextLabel* label)
{
    placeholder_ = label;
    RefreshLabels();
}

void InputField::Focus()
{
    if (focused_) return;
    if (UiSystem* ui = UiSystem::Find(GetScene()))
        ui->SetFocusedField(this);
    else
        SetFocusedState(true);
}

void InputField::Unfocus()
{
    if (!focused_) return;
    // The system's focus is cleared only if this field holds it; otherwise another field would
    // lose its focus.
    if (UiSystem* ui = UiSystem::Find(GetScene()); ui && ui->FocusedField() == this)
        ui->SetFocusedField(nullptr);
    else
        SetFocusedState(false);
}

void InputField::SetFocusedState(bool focused)
{
    // Returning on an unchanged state keeps the end-edit event to one per loss of focus. The flag
    // changes before the event, so a handler that calls Unfocus returns at once.
    if (focused_ == focused) return;
    focused_ = focused;
    if (!focused) onEndEdit_.Invoke(text_);
}

bool InputField::Accepts(const std::string& current, char32_t c) const
{
    const bool atStart = current.empty();
    if (c < 0x20 || c == 0x7F || c == 0xFFFD) return false;
    switch (contentType_) {
    case ContentType::Standard: return true;
    // A minus sign passes only as the first character: "-12" stays whole, while "1-2" becomes
    // "12".
    case ContentType::IntegerNumber: return IsDigit(c) || (c == U'-' && atStart);
    case ContentType::Name: {
        if (IsNameLetter(c)) return true;
        if (c != U' ' && c != U'\'' && c != U'-') return false;
        const char32_t before = LastCodePoint(current);
        // A separator needs a letter before it, so none can lead or follow another. One at the end
        // is kept, since the next word may still be typed.
        return !atStart && before != U' ' && before != U'\'' && before != U'-';
    }
    }
    return false;
}

char32_t InputField::Shape(const std::string& current, char32_t c) const
{
    if (contentType_ != ContentType::Name || !IsAsciiLetter(c)) return c;
    const char32_t before = LastCodePoint(current);
    const bool wordStart = current.empty() || before == U' ' || before == U'-';
    if (wordStart && c >= U'a' && c <= U'z') return c - U'a' + U'A';
    // Capitals inside a word are lowered, except right after an apostrophe: "aNNA" becomes "Anna",
    // but "O'Neil" keeps its N.
    if (!wordStart && c >= U'A' && c <= U'Z' && before != U'\'') return c - U'A' + U'a';
    return c;
}

int InputField::TypeText(std::string_view utf8)
{
    int accepted = 0;
    for (std::size_t pos = 0; pos < utf8.size();) {
        // The length is counted afresh for each character because a listener run by Changed may
        // have altered the text.
        if (characterLimit_ > 0 && Length() >= characterLimit_) break;
        const char32_t c = Shape(text_, Utf8::Next(utf8, pos));
        if (!Accepts(text_, c)) continue;
        Utf8::Append(text_, c);
        ++accepted;
        Changed();
    }
    return accepted;
}

void InputField::Backspace()
{
    if (text_.empty()) return;
    // Erasing from the last character's first byte removes a multi-byte character whole.
    text_.erase(Utf8::LastStart(text_));
    Changed();
}

std::string InputField::Filter(std::string_view utf8) const
{
    // The accepted text, built character by character as if typed into an empty field.
    std::string out;
    std::size_t length = 0;
    for (std::size_t pos = 0; pos < utf8.size();) {
        if (characterLimit_ > 0 && length >= characterLimit_) break;
        const char32_t c = Shape(out, Utf8::Next(utf8, pos));
        if (!Accepts(out, c)) continue;
        Utf8::Append(out, c);
        ++length;
    }
    return out;
}

void InputField::ReplaceText(std::string_view utf8)
{
    std::string filtered = Filter(utf8);
    // The filtered text is what is compared, so an edit that adds only refused characters raises
    // no event.
    if (filtered == text_) return;
    text_ = std::move(filtered);
    Changed();
}

std::size_t InputField::Length() const { return Utf8::Length(text_); }

void InputField::Changed()
{
    RefreshLabels();
    onValueChanged_.Invoke(text_);
}

void InputField::RefreshLabels()
{
    if (TextLabel* label = textComponent_.Get()) label->SetText(text_);
    if (TextLabel* placeholder = placeholder_.Get()) placeholder->SetEnabled(text_.empty());
}

void InputField::OnCreate()
{
    SceneObject& self = Object();
    RectTransform::Of(self);
    // The placeholder is found first so that the search below can pass over it and take the first
    // other child label as the text. Labels set beforehand are kept.
    if (!placeholder_.Get())
        if (SceneObject* p = self.FindChild("Placeholder")) placeholder_ = p->GetComponent<TextLabel>();
    if (!textComponent_.Get()) {
        for (std::size_t i = 0; i < self.ChildCount(); ++i) {
            TextLabel* label = self.Child(i).GetComponent<TextLabel>();
            if (label && label != placeholder_.Get()) {
                textComponent_ = label;
                break;
            }
        }
    }
    RefreshLabels();
}

// Disabling a focused field ends its edit, so the end-edit event is raised here too.
void InputField::OnDisable() { Unfocus(); }

void InputField::Describe(nlohmann::json& out) const
{
    out["text"] = text_;
    out["focused"] = focused_;
    out["characterLimit"] = characterLimit_;
}

} // namespace Engine::UI
