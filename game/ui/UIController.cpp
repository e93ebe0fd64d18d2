/*
 * Keeps one registered popup maker and turns each text into an animated copy of a template. Assign
 * must supply the holder and the template before ShowPopup can show anything; until then each
 * request is logged and dropped.
 */
#include "game/ui/UIController.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/timedTapPopup.h"

namespace Code::Game::UI {

UIController* UIController::Instance()
{
    UIController* registered = instance_.Get();
    return registered && !registered->IsDestroyed() ? registered : nullptr;
}

void UIController::Assign(Engine::UI::RectTransform* holder, Engine::ObjectTemplate popupTemplate)
{
    timedTapPopupHolder = holder;
    timedTapPopup = std::move(popupTemplate);
}

void UIController::OnCreate()
{
    // Returning before the assignment keeps the first instance registered while the duplicate's
    // object is destroyed.
    if (Instance() && Instance() != this) {
        GetScene().Destroy(Object());
        return;
    }
    instance_ = this;
}

void UIController::ShowPopup(const std::string& text)
{
    Engine::UI::RectTransform* holder = timedTapPopupHolder.Get();
    if (!holder || timedTapPopup.IsEmpty()) {
        Engine::Log::Warning("UIController: no popup holder or template; \"" + text + "\" is not shown");
        return;
    }
    Engine::SceneObject& popupObject = GetScene().Instantiate(timedTapPopup, &holder->Object());
    popupObject.GetTransform().SetPosition(glm::vec3(0.0f));
    popupObject.GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    UI::timedTapPopup* popup = popupObject.GetComponent<UI::timedTapPopup>();
    // The component may sit on the template's root or below it. Its own rect is centred as well
    // further down, since centring the root does not clear a child's offset.
    if (!popup) popup = popupObject.GetComponentInChildren<UI::timedTapPopup>();
    if (!popup) {
        Engine::Log::Warning("UIController: the popup template has no timedTapPopup");
        return;
    }
    Engine::UI::RectTransform::Of(popup->Object()).SetLocalPosition(glm::vec3(0.0f));
    popup->SetText(text);
    popup->Animate();
}

} // namespace Code::Game::UI
