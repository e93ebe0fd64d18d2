/*
 * Works out a button's state on demand from its own flag, the panel groups above it and the two
 * pointer flags pushed in by SetPointerState. The state is not stored: ApplyTint computes it
 * afresh and hands the matching colour to the target graphic, so a change shows only after the
 * next ApplyTint.
 */
#include "engine/ui/Button.h"

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

namespace Engine::UI {

bool Button::IsInteractable() const
{
    return interactable_ && IsActiveAndEnabled() && PanelGroup::GroupsAllowInteraction(Object());
}

Graphic* Button::TargetGraphic() const
{
    if (Graphic* g = target_.Get()) return g;
    // May still be null when the object has no Image; ApplyTint then does nothing.
    return Object().GetComponent<Image>();
}

ButtonState Button::State() const
{
    if (!IsInteractable()) return ButtonState::Disabled;
    // A press held while the pointer is off the button gives Normal, not Pressed.
    if (pressed_ && hovered_) return ButtonState::Pressed;
    if (hovered_) return ButtonState::Highlighted;
    return ButtonState::Normal;
}

TextLabel* Button::Label() const { return Object().GetComponentInChildren<TextLabel>(true); }

void Button::OnCreate()
{
    RectTransform::Of(Object());
    ApplyTint();
}

void Button::OnDisable()
{
    // Otherwise a button disabled under the pointer would come back still highlighted or pressed.
    hovered_ = false;
    pressed_ = false;
}

void Button::SetPointerState(bool hovered, bool pressed)
{
    hovered_ = hovered;
    pressed_ = pressed;
}

void Button::RaiseClick()
{
    if (IsInteractable()) onClick_.Invoke();
}

void Button::ApplyTint()
{
    Graphic* target = TargetGraphic();
    if (!target) return;
    switch (State()) {
    case ButtonState::Normal: target->SetTint(colors_.normal); break;
    case ButtonState::Highlighted: target->SetTint(colors_.highlighted); break;
    case ButtonState::Pressed: target->SetTint(colors_.pressed); break;
    case ButtonState::Disabled: target->SetTint(colors_.disabled); break;
    }
}

void Button::Describe(nlohmann::json& out) const
{
    out["interactable"] = interactable_;
    out["respondsToClicks"] = IsInteractable();
    if (const TextLabel* label = Label()) out["label"] = label->Text();
}

} // namespace Engine::UI
