/*
 * Turns one tap into one kick: the colour under the arrow selects a model, the model becomes the
 * current one, and a routine then plays the kick over 2.4 seconds of waits. BallIsKicked links the
 * steps: KickBall sets it, PerformTap refuses taps while it is set, and Reset clears it and sets
 * the arrow moving again. The models have to be added before a tap can be accepted.
 */
#include "game/timedtap/TimedTapController.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Haptics.h"
#include "game/core/GameController.h"
#include "game/core/GoalsHolder.h"
#include "game/core/Platform.h"
#include "game/timedtap/ArrowController.h"
#include "game/parabola/Ball.h"
#include "game/camera/CameraController.h"
#include "game/character/CharacterAnimator.h"
#include "game/core/KickSounds.h"
#include "game/parabola/ParabolaController.h"
#include "game/core/PlayerInputController.h"
#include "game/ui/UIController.h"
#include "game/ui/InGameUIController.h"
#include "game/ui/MainMenuUIController.h"

namespace Code::Game::TimedTap {

void TimedTapController::AssignArrow(ArrowController* arrowController) { arrow = arrowController; }

void TimedTapController::AssignCharacterAnimator(Character::CharacterAnimator* animator)
{
    characterAnimator = animator;
}

void TimedTapController::OnStart() { Reset(); }

// Returns the first non-null model of the colour as a pointer into timedTapModels. Adding a model
// can move the elements, so copy the shared_ptr before that. Null means that no model has this
// colour.
const std::shared_ptr<const TimedTapModel>* TimedTapController::ModelFor(ETapColor color) const
{
    for (const auto& model : timedTapModels)
        if (model && model->Color == color) return &model;
    return nullptr;
}

void TimedTapController::PerformTap()
{
    if (tapped || BallIsKicked) return;
    ArrowController* arrowController = arrow.Get();
    // Without an arrow the tap counts as RED.
    const ETapColor color = arrowController ? arrowController->CurrentOverlappingColor() : ETapColor::RED;

    // This check stays ahead of the side effects below, so a refused tap leaves the goals, the
    // arrow, the menu and the current model as they were.
    const std::shared_ptr<const TimedTapModel>* model = ModelFor(color);
    if (!model || (*model)->Words.empty()) {
        Engine::Log::Error(std::string("TimedTapController: no tap model with words for ") +
                           std::string(ToString(color)) + "; the tap is ignored");
        return;
    }

    GameController& game = GameController::Instance();
    for (const Engine::Handle<GoalsHolder>& holder : game.GoalsHolders)
        if (GoalsHolder* h = holder.Get()) h->DisableAllGoals();
    if (arrowController) arrowController->StopMoving();
    if (auto* menu = game.MainMenuUIController.Get()) menu->Close(0.0f);

    currentTappedColor = color;
    tapped = true;
    // The copy shares ownership, so the model stays alive independently of the list; the end point
    // and the popup below both read it.
    currentTimedTapModel = *model;
    game.SetParabolaEndPoint(currentTimedTapModel->Timing);
    if (UI::UIController* popups = UI::UIController::Instance())
        popups->ShowPopup(currentTimedTapModel->GetRandomLine());
    StartRoutine(KickBall());
    tapped = false;
}

Engine::Routine TimedTapController::KickBall()
{
    const std::shared_ptr<const TimedTapModel> model = currentTimedTapModel;
    Camera::CameraController::Instance().SetCameraZDamp(model->StartCameraZDamping, model->ZDampTime);
    GameController& game = GameController::Instance();
    if (Parabola::ParabolaController* flight = game.BallParabolaController.Get())
        PlayerInputController::Instance().Target = flight->ParabolaRoot;
    BallIsKicked = true;
    co_await Engine::Wait::Seconds(kKickAnimationDelay);

    // The animator is looked up after the wait, so the null check tests it as it is now, not as it
    // was two seconds ago.
    if (Character::CharacterAnimator* animator = characterAnimator.Get()) animator->SetTrigger("Kick");
    co_await Engine::Wait::Seconds(kBallLeavesAfterAnimation);

    KickSounds::Kick();
    if (Engine::Haptics* haptics = Platform::Haptics(GetScene())) haptics->HeavyImpact();
    Parabola::Ball::Instance().FollowParabola();
    PlayerInputController::Instance().TakeInput = true;
    if (auto* inGame = GameController::Instance().InGameUIController.Get()) inGame->Open(0.0f);
}

// currentTimedTapModel and currentTappedColor are left alone, so they go on describing the last
// kick until the next accepted tap.
void TimedTapController::Reset()
{
    tapped = false;
    BallIsKicked = false;
    if (ArrowController* arrowController = arrow.Get()) arrowController->StartMoving();
}

void TimedTapController::Describe(nlohmann::json& out) const
{
    out["BallIsKicked"] = BallIsKicked;
    out["currentTappedColor"] = std::string(ToString(currentTappedColor));
    // The colour starts as RED, so it cannot show whether a tap has happened; the timing can,
    // because the model is null until one is accepted.
    out["currentTiming"] = currentTimedTapModel ? std::string(ToString(currentTimedTapModel->Timing)) : std::string();
}

} // namespace Code::Game::TimedTap
