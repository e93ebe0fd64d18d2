#pragma once
// A clickable widget. A click is a press and a release of the pointer over the same button, with
// no drag in between; listeners of OnClick run at stage 3 of the frame of the release. The button
// tints its target graphic (the Image on its own object unless set) by its state: normal,
// highlighted (pointer over it), pressed, disabled (not interactable itself or through a panel
// group). The button needs a raycast-target graphic at or below it for the pointer to find it.
#include <cstdint>
#include <string_view>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UiParts.h"
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiEvent.h"

namespace Engine::UI {

class TextLabel;

struct ButtonColors {
    glm::vec4 normal{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 highlighted{0.95f, 0.95f, 0.95f, 1.0f};
    glm::vec4 pressed{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

enum class ButtonState { Normal, Highlighted, Pressed, Disabled };

// What a button stands for to the keys and pad buttons of InputActions (flags): the screen's
// primary button (Space; Return and pad A when nothing has the focus), its cancel or close button
// (Escape, Backspace, pad B), the run's pause button (Escape, P, pad Start, and losing the window
// focus) and the button that resumes from the pause (P, pad Start).
enum class KeyRole : std::uint8_t { None = 0, Primary = 1, Cancel = 2, Pause = 4, Resume = 8 };

constexpr KeyRole operator|(KeyRole a, KeyRole b)
{
    return static_cast<KeyRole>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}

class Button final : public Component {
public:
    UiEvent<>& OnClick() { return onClick_; }

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    // Interactable itself, enabled, active, and every panel group above lets it interact.
    bool IsInteractable() const;

    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic) { target_ = graphic; }
    const ButtonColors& Colors() const { return colors_; }
    void SetColors(const ButtonColors& colors) { colors_ = colors; }
    ButtonState State() const;
    void AddKeyRole(KeyRole role) { keyRoles_ |= static_cast<std::uint8_t>(role); }
    bool HasKeyRole(KeyRole role) const { return (keyRoles_ & static_cast<std::uint8_t>(role)) != 0; }
    // The first text label at or below the button (its caption), or nullptr.
    TextLabel* Label() const;

    void OnCreate() override;
    void OnDisable() override;
    std::string_view TypeName() const override { return "Button"; }
    void Describe(nlohmann::json& out) const override;

    // Engine side (the UI system): pointer state over this button, and the click itself.
    void SetPointerState(bool hovered, bool pressed);
    void RaiseClick();
    void ApplyTint();

private:
    UiEvent<> onClick_;
    Handle<Graphic> target_;
    ButtonColors colors_;
    bool interactable_ = true;
    bool hovered_ = false;
    bool pressed_ = false;
    std::uint8_t keyRoles_ = 0;
    UiPartToken partToken_;
};

} // namespace Engine::UI
