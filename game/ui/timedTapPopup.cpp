/*
 * Shows a short text that spins, rises, fades and then removes its own scene object. SetText()
 * comes before Animate(), since it gives the label the full alpha that the spin holds. Without a
 * label both do nothing, and the object then stays.
 */
#include "game/ui/timedTapPopup.h"

#include "engine/core/Scene.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiTweens.h"

namespace Code::Game::UI {

void timedTapPopup::AssignText(Engine::UI::TextLabel* label) { text = label; }

Engine::UI::TextLabel* timedTapPopup::Text() const { return text.Get(); }

void timedTapPopup::SetText(const std::string& value)
{
    Engine::UI::TextLabel* label = text.Get();
    if (!label) return;
    label->SetColor(glm::vec4(1.0f));
    label->SetText(value);
}

void timedTapPopup::Animate()
{
    Engine::UI::TextLabel* label = text.Get();
    if (!label) return;
    Engine::UI::RectTransform& rect = Engine::UI::RectTransform::Of(label->Object());
    // Read once, before the sequence starts, so the end point is fixed: a start height of 300
    // gives a rise to 500.
    const glm::vec3 start = rect.WorldPosition();

    using Engine::UI::UiTweens;
    Engine::Sequence sequence = Engine::TweenSystem::Of(GetScene()).CreateSequence();
    // Append() starts a step after the previous one and Join() runs beside it, so the second fade
    // begins with the rise and not during the spin.
    sequence.Append(UiTweens::Fade(*label, 1.0f, kSpinSeconds))
        .Join(UiTweens::RotateBy(rect, glm::vec3(0.0f, 1.0f, 0.0f), 360.0f, kSpinSeconds))
        .Append(UiTweens::Move(rect, start + glm::vec3(0.0f, kRise, 0.0f), kRiseSeconds))
        .Join(UiTweens::Fade(*label, 0.0f, kRiseSeconds));
    // A finished popup is fully transparent; it goes so that popups do not pile up run after run.
    Engine::Handle<Engine::SceneObject> self(&Object());
    sequence.LinkTo(Object());
    // The callback captures a handle instead of the component, and checks it, so an object already
    // gone or being destroyed is not destroyed again.
    sequence.OnComplete([self] {
        if (Engine::SceneObject* object = self.Get(); object && !object->IsDestroyed())
            object->GetScene().Destroy(*object);
    });
}

} // namespace Code::Game::UI
