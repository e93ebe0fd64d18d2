/*
 * Steering runs in two halves. The frame tick turns the pointer or the steering actions into a
 * fraction from 0 to 1, and the physics tick maps that fraction to a world x and eases the target
 * towards it. They share `inputx`, and the damping state in `velocity` carries over from one
 * physics tick to the next.
 */
#include "game/core/PlayerInputController.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/InputActions.h"
#include "engine/ui/UiSystem.h"
#include "game/parabola/Ball.h"
#include "game/util/SmoothDamp.h"

namespace Code::Game {

void PlayerInputController::AssignBall(Parabola::Ball* steeredBall) { ball = steeredBall; }

void PlayerInputController::OnCreate()
{
    Singleton::OnCreate();
    screenFraction = static_cast<float>(GetScene().GetInput().ScreenWidth()) * 0.33333334f;
}

void PlayerInputController::OnStart() { Reset(); }

// Without a target the physics tick does nothing, so steering rests until a new one is set.
void PlayerInputController::Reset()
{
    Target.Reset();
    smoothTime = kResetSmoothTime;
    input = 0.5f;
}

Engine::UI::InputActions* PlayerInputController::Actions() const
{
    Engine::UI::UiSystem* ui = Engine::UI::UiSystem::Find(GetScene());
    return ui ? &ui->Actions() : nullptr;
}

bool PlayerInputController::SteeringHeld() const
{
    if (GetScene().GetInput().PointerHeld()) return true;
    const Engine::UI::InputActions* actions = Actions();
    return actions && actions->Steering() && actions->SteerHeld();
}

float PlayerInputController::HandleInput()
{
    const Engine::Input& pointer = GetScene().GetInput();
    if (!pointer.PointerHeld()) {
        // Keys, the D-pad and the stick aim like a finger: full left is the left edge of the
        // middle third, full right its right edge.
        const Engine::UI::InputActions* actions = Actions();
        if (actions && actions->Steering() && actions->SteerHeld()) input = 0.5f + 0.5f * actions->Steer();
        return input;
    }
    const float width = static_cast<float>(pointer.ScreenWidth());
    // The clamp needs its upper bound not below the lower one. The third is measured once at
    // creation, so if 400 was stored and the width is now 600, the right edge would be 200; the
    // bound becomes 400 and the input stays unchanged.
    const float high = std::max(screenFraction, width - screenFraction);
    const float p = std::clamp(pointer.PointerPosition().x, screenFraction, high);
    // With a width of 1200 the middle third runs from 400 to 800, and a pointer at 500 gives 100 /
    // 400 = 0.25.
    if (p > screenFraction && p < width - screenFraction)
        input = (p - screenFraction) / (width - 2.0f * screenFraction);
    return input;
}

void PlayerInputController::OnUpdate()
{
    // A paused run gives the arrows back to the pause menu.
    const Parabola::Ball* steered = ball.Get();
    // Must come before HandleInput, which reads the keys only while steering is switched on.
    if (Engine::UI::InputActions* actions = Actions()) actions->SetSteering(TakeInput && !(steered && steered->paused));
    if (TakeInput) inputx = HandleInput();
}

float PlayerInputController::CurrentSmoothTime() const
{
    const Parabola::Ball* b = ball.Get();
    if (!b || !b->HadFirstBounce() || !b->StartZVelocitySet) return ballMovementSmoothTimeRange.y;
    if (b->StartZVelocity == 0.0f) return ballMovementSmoothTimeRange.x;
    // The body's own velocity at this step: the frame's sample would lag by several steps in a
    // hurried tail and steer the ball another way than at normal speed.
    const Engine::RigidBody* body = b->rb.Get();
    const float r = (body ? body->Velocity().z : b->ZVelocity()) / b->StartZVelocity;
    // A start speed of 20 that has dropped to 10 gives r = 0.5 and 4 + 0.5 * (1 - 4) = 2.5 s.
    return ballMovementSmoothTimeRange.x + r * (ballMovementSmoothTimeRange.y - ballMovementSmoothTimeRange.x);
}

void PlayerInputController::OnFixedUpdate()
{
    if (!SteeringHeld() || !TakeInput) return;
    Engine::SceneObject* target = Target.Get();
    if (!target) return;

    Engine::Transform& transform = target->GetTransform();
    glm::vec3 c = transform.Position();
    // With the default limits of -5 and 5, an `inputx` of 0.75 aims at x = 2.5.
    const float x = MinMaxPos.x + inputx * (MinMaxPos.y - MinMaxPos.x);
    smoothTime = CurrentSmoothTime();
    c.x = Util::SmoothDamp(c.x, x, velocity.x, smoothTime, GetScene().Time().FixedDelta());
    transform.SetPosition(c);
}

void PlayerInputController::Describe(nlohmann::json& out) const
{
    out["input"] = input;
    out["inputx"] = inputx;
    out["TakeInput"] = TakeInput;
    const Engine::SceneObject* target = Target.Get();
    out["Target"] = target ? target->Name() : std::string();
    out["smoothTime"] = smoothTime;
}

} // namespace Code::Game
