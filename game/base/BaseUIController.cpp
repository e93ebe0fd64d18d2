/*
 * Runs a screen's opening or closing as one sequence that a later call can replace. Open and Close
 * both go through Navigate, which stops the running routines and starts NavigationSteps; that
 * routine raises the events, runs the derived screen's transition and sets the open flag last. The
 * standard transitions show and hide the screen through SetPanelGroupActive.
 */
#include "game/base/BaseUIController.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Wait.h"
#include "engine/ui/InputRaycaster.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/UiTweens.h"

namespace Code::Game::Base {

void BaseUIController::OnInitialize()
{
    if (!Object().ActiveInHierarchy()) Object().SetActive(true);
    auto* raycaster = Object().GetComponent<Engine::UI::InputRaycaster>();
    if (!raycaster) raycaster = &Object().AddComponent<Engine::UI::InputRaycaster>();
    InputRaycaster = raycaster;
    auto* group = Object().GetComponent<Engine::UI::PanelGroup>();
    if (!group) group = &Object().AddComponent<Engine::UI::PanelGroup>();
    PanelGroup = group;
    // Set directly, because the fade started by the next call would otherwise leave a visible
    // panel on screen while it runs.
    group->SetAlpha(0.0f);
    SetPanelGroupActive(false);
}

void BaseUIController::Open(float delay) { Navigate(Direction::Opening, delay); }

void BaseUIController::Close(float delay) { Navigate(Direction::Closing, delay); }

void BaseUIController::Navigate(Direction direction, float delay)
{
    // A stale transition left running (a long closing wait) would otherwise hide a screen that
    // has been opened again since.
    NavigationRoutine.Stop();
    transition_.Stop();
    // The number goes up before the new routine starts, so an older one that is still inside a
    // listener's call finds itself out of date when the call returns.
    NavigationRoutine = StartRoutine(NavigationSteps(direction, delay, ++navigation_));
}

Engine::Routine BaseUIController::NavigationSteps(Direction direction, float delay, std::uint64_t navigation)
{
    const bool opening = direction == Direction::Opening;
    co_await Engine::Wait::Seconds(delay);
    (opening ? OnStartOpeningScreen : OnStartClosingScreen).Invoke();
    // A listener may have started another navigation of this screen; that one decides from here.
    if (!IsCurrent(navigation)) co_return;
    // Kept in a member because Navigate must stop this routine separately from the one that waits
    // for it.
    transition_ = StartRoutine(opening ? HandleScreenOpening() : HandleScreenClosing());
    co_await Engine::Wait::For(transition_);
    (opening ? OnFinishedOpeningScreen : OnFinishedClosingScreen).Invoke();
    isOpen_ = opening;
}

void BaseUIController::SetPanelGroupActive(bool active)
{
    Engine::UI::PanelGroup* group = PanelGroup.Get();
    if (!group) return;
    group->SetInteractable(active);
    // An earlier fade left running would go on pulling the alpha towards the opposite end.
    fade_.Kill();
    fade_ = Engine::UI::UiTweens::Fade(*group, active ? 1.0f : 0.0f, kFadeSeconds);
    if (Engine::UI::InputRaycaster* raycaster = InputRaycaster.Get()) raycaster->SetEnabled(active);
}

Engine::Routine BaseUIController::StandardOpening()
{
    co_await Engine::Wait::Seconds(OpenAnimTime);
    SetPanelGroupActive(true);
}

Engine::Routine BaseUIController::StandardClosing()
{
    co_await Engine::Wait::Seconds(CloseAnimTime);
    SetPanelGroupActive(false);
}

void BaseUIController::ClearChildren(Engine::SceneObject* holder)
{
    if (!holder) return;
    for (std::size_t i = 0; i < holder->ChildCount(); ++i) {
        Engine::SceneObject& child = holder->Child(i);
        // Destroyed children stay in the list until the end of the frame, so a second call in the
        // same frame meets them again.
        if (child.IsDestroyed()) continue;
        child.SetActive(false);
        GetScene().Destroy(child);
    }
}

} // namespace Code::Game::Base
