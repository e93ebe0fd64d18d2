/*
 * Switches the emitter on while the kicked ball is airborne above minHeight_ and off otherwise,
 * judging afresh each frame from the ball's flags and height.
 */
#include "game/parabola/BallTrail.h"

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/parabola/Ball.h"

namespace Code::Game::Parabola {

void BallTrail::Assign(Engine::Handle<Ball> ball, Engine::Handle<Engine::ParticleSystem> emitter, float minHeight)
{
    ball_ = ball;
    emitter_ = emitter;
    minHeight_ = minHeight;
}

void BallTrail::OnUpdate()
{
    const Ball* ball = ball_.Get();
    Engine::ParticleSystem* emitter = emitter_.Get();
    if (!ball || !emitter) return;
    const bool inFlight = ball->hasBeenKicked && !ball->grounded && !ball->HadFirstBounce() && !ball->paused;
    const bool wanted = inFlight && ball->GetTransform().Position().y > minHeight_;
    // Play and Stop are called only when the state changes, not every frame. Without a ball or
    // emitter, emitting_ keeps its last value.
    if (wanted == emitting_) return;
    emitting_ = wanted;
    if (wanted)
        emitter->Play(false);
    else
        emitter->Stop(false);
}

void BallTrail::Describe(nlohmann::json& out) const { out["emitting"] = emitting_; }

} // namespace Code::Game::Parabola
