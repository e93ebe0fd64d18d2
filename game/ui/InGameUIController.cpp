/*
 * Freezes the run when the pause button is clicked and keeps the distance label in step with the
 * ball. Pause leaves the ball's velocity in vel and hands over to the settings overlay, whose
 * ResumeRun lifts the freeze and reads vel back. OnUpdate only reads the ball, so the label has no
 * effect on the run.
 */
#include "game/ui/InGameUIController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Button.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/TextLabel.h"
#include "game/core/GameController.h"
#include "game/parabola/Ball.h"
#include "game/parabola/ParabolaController.h"
#include "game/ui/SettingsMenuUIController.h"

namespace Code::Game::UI {

void InGameUIController::OnInitialize()
{
    BaseUIController::OnInitialize();
    if (Engine::UI::Button* button = Settings.Get()) button->OnClick().AddListener([this] { Pause(); });
    // Escape, P, pad Start and losing the window focus press it too.
    if (Engine::UI::Button* button = Settings.Get()) button->AddKeyRole(Engine::UI::KeyRole::Pause);
}

Engine::Routine InGameUIController::HandleScreenOpening() { return StandardOpening(); }

Engine::Routine InGameUIController::HandleScreenClosing() { return StandardClosing(); }

void InGameUIController::Pause()
{
    Parabola::Ball& ball = Parabola::Ball::Instance();
    Engine::RigidBody* body = ball.rb.Get();
    // Must be read before the body turns kinematic below, since ResumeRun gives this value back to
    // the ball. Without a body it is zero.
    vel = body ? body->Velocity() : glm::vec3(0.0f);
    ball.paused = true;
    if (body) {
        body->SetKinematic(true);
        body->SetUseGravity(false);
    }
    Code::Game::GameController* controller = GameController.Get();
    if (!controller) return;
    if (Parabola::ParabolaController* flight = controller->BallParabolaController.Get()) flight->Animation = false;
    if (SettingsMenuUIController* settings = controller->SettingsMenuUIController.Get()) {
        settings->Open(0.0f);
        // Also sets the overlay's PausedGame flag. Without it the overlay would close without
        // resuming, and the ball would stay frozen.
        settings->ShowBackToMainMenuButton();
    }
}

void InGameUIController::OnUpdate()
{
    Engine::UI::TextLabel* label = distanceText.Get();
    const Engine::UI::PanelGroup* group = GetPanelGroup();
    if (!label || !group || !group->Interactable()) return;
    const Parabola::Ball* ball = Parabola::Ball::Registered();
    if (!ball) return;
    // A ball behind the start line reads 0, not a negative number. Rounding is to the nearest
    // whole: 12.4 shows 12 and 12.5 shows 13.
    const float z = std::max(ball->Object().GetTransform().Position().z, 0.0f);
    label->SetText(std::to_string(static_cast<long>(std::lround(z))));
}

void InGameUIController::Describe(nlohmann::json& out) const { out["vel"] = {vel.x, vel.y, vel.z}; }

} // namespace Code::Game::UI
