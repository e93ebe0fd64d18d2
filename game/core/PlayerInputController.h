#pragma once
// Steering of the kicked ball: a finger held in the middle third of the screen picks a world x
// between MinMaxPos.x (left edge of the middle third) and MinMaxPos.y (right edge), and the
// steering target is moved towards it with a critically damped step. During the flight the
// target is the parabola root (the whole path shifts); from the first ground contact it is the
// ball, and the smoothing grows from 1 s towards 4 s as the ball loses its forward speed (read from
// the ball's body at each physics tick, so it steers the same at any time scale).
//
// Keys (Left / A, Right / D), the D-pad and the left stick steer like a finger when no finger is
// down: full left aims at the left edge of the middle third (input 0), full right at its right
// edge (input 1), the stick in between; letting go stops the target where it is. They are read
// through the UI system's InputActions, so a press is seen by the frame tick of its own frame and
// by the physics ticks from the next frame on. While TakeInput is set and the run is not paused
// the arrows steer and do not move the menu focus; otherwise they do not steer.
//
// Creation hook: singleton registration, then screenFraction = screen width / 3 (read only here).
// First-frame hook and Reset: no target, smoothing 2 s, input 0.5 (inputx and velocity kept).
// Frame tick (stage 4): while TakeInput, inputx = HandleInput().
// Physics tick (stage 2, 0.02 s): while the pointer or a steering key is held, TakeInput is set and there is a
// target, one smoothing step of the target's x; y and z are left alone. A smoothing time of 0 or
// less (a ball faster than 4/3 of its start speed) arrives in one step; a start speed of 0 counts
// as a ball that has lost all its speed (4 s).
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "game/base/Singleton.h"

namespace Engine::UI {
class InputActions;
}

namespace Code::Game {

namespace Parabola {
class Ball;
}

class PlayerInputController : public Base::Singleton<PlayerInputController> {
public:
    static constexpr glm::vec2 screenInputRange{0.0f, 1.0f};
    static constexpr glm::vec3 ballMovementSmoothTimeRange{4.0f, 1.0f, 0.0f};
    static constexpr float kResetSmoothTime = 2.0f;

    float input = 0.5f;
    bool TakeInput = false;
    Engine::Handle<Engine::SceneObject> Target;
    glm::vec2 MinMaxPos{-5.0f, 5.0f};

    // Set by the scene assembly.
    void AssignBall(Parabola::Ball* steeredBall);

    void Reset();
    // The steering value from the pointer: unchanged unless the pointer is held strictly inside
    // the middle third; without a pointer, from a held steering key or the stick.
    float HandleInput();
    // The smoothing time the next physics tick uses.
    float CurrentSmoothTime() const;

    float ScreenFraction() const { return screenFraction; }
    float InputX() const { return inputx; }
    float SmoothTime() const { return smoothTime; }
    glm::vec3 Velocity() const { return velocity; }

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;

    std::string_view TypeName() const override { return "PlayerInputController"; }
    void Describe(nlohmann::json& out) const override;

private:
    Engine::UI::InputActions* Actions() const;
    bool SteeringHeld() const;

    float screenFraction = 0.0f;
    float inputx = 0.0f;
    float smoothTime = 2.0f;
    Engine::Handle<Parabola::Ball> ball;
    glm::vec3 velocity{0.0f};
};

} // namespace Code::Game
