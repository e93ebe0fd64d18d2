/*
 * Prepares the popups in two parts: a holder placed on the canvas, and a template that builds one
 * text popup each time it is run. Both go to the UIController on the holder, so Build itself
 * creates no popup.
 */
#include "content/field/Popups.h"

#include "content/ui/UiStyle.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/UIController.h"
#include "game/ui/timedTapPopup.h"

namespace Content {

void Popups::Build(Engine::Scene& scene, Engine::SceneObject& canvas)
{
    Engine::SceneObject& holder = UiStyle::Rect(scene, canvas, "PopupHolder");
    UiStyle::Place(holder, {0.5f, 0.64f}, {1000.0f, 220.0f}, {0.0f, 0.0f});
    auto& popups = holder.AddComponent<Code::Game::UI::UIController>();

    // The function captures nothing, so it stays valid after Build has returned.
    Engine::ObjectTemplate popup(
        "TimedTapPopup", [](Engine::Scene& s, Engine::SceneObject* parent) -> Engine::SceneObject& {
            Engine::SceneObject& object = s.CreateObject("TimedTapPopup", parent);
            Engine::UI::RectTransform::Of(object).SetSize({1000.0f, 200.0f});
            auto& label = object.AddComponent<Engine::UI::TextLabel>();
            label.SetFontSize(132.0f);
            label.SetBold(true);
            // A popup stays on one line; the shrink setting, not a line break, deals with long
            // words.
            label.SetWrap(false);
            label.SetAutoShrink(60.0f);
            label.SetShadow({0.05f, 0.08f, 0.25f, 0.75f}, {6.0f, -7.0f});
            label.SetOutline({0.04f, 0.07f, 0.22f, 0.95f}, 5.0f); // reads on the grass, the sky and the white net
            // The popup gets its label here, so each copy writes to its own text.
            object.AddComponent<Code::Game::UI::timedTapPopup>().AssignText(&label);
            return object;
        });
    popups.Assign(&Engine::UI::RectTransform::Of(holder), popup);
}

} // namespace Content
