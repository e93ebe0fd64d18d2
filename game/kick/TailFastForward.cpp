/*
 * Raises the scene's time scale while a kicked ball rolls out after its first bounce with no goal
 * in reach, and returns it to 1 otherwise. Each frame measures how fast the ball slows, lets
 * InTail decide from that measure, and passes the chosen scale through Apply. Collisions record
 * the real time of the last bounce and restart the height tracking.
 */
#include "game/kick/TailFastForward.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Contact.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "game/core/GameController.h"
#include "game/core/Goal.h"
#include "game/core/GoalsHolder.h"
#include "game/kick/Ball.h"

namespace Code::Game::Parabola {

namespace {
constexpr float kStepsNearTheStop = 2.0f;
// A scaled frame just under two fixed steps, plus a leftover of less than one step, cannot reach
// three.
constexpr float kJustUnder = 0.9999f; // never quite a third step in a frame
constexpr float kDecaySmoothing = 0.3f;
constexpr float kBounceHeight = 0.2f; // above the resting height: the ball was in the air
} // namespace

void TailFastForward::Assign(Engine::Handle<Ball> ball, Tuning tuning)
{
    ball_ = ball;
    tuning_ = tuning;
}

float TailFastForward::PredictedRoll(float speed) const
{
    // Under exponential slowing the distance left is the speed still to lose divided by the decay
    // rate: from 11 to a stop speed of 1 at decay 0.5 it is 20 units. The minDecay floor bounds
    // the result while no decay has been measured.
    return std::max(0.0f, speed - Ball::kStopSpeed) / std::max(decay_, tuning_.minDecay);
}

bool TailFastForward::GoalWithinReach(float z, float speed) const
{
    const float reach = PredictedRoll(speed) + tuning_.goalMargin;
    for (const Engine::Handle<GoalsHolder>& holder : GameController::Instance().GoalsHolders) {
        const GoalsHolder* h = holder.Get();
        if (!h) continue;
        for (const Engine::Handle<Goal>& goal : h->goals) {
            const Goal* g = goal.Get();
            if (!g || !g->Object().ActiveInHierarchy()) continue;
            // A goal up to goalMargin behind the ball still counts as within reach.
            const float ahead = g->GetTransform().Position().z - z;
            if (ahead > -tuning_.goalMargin && ahead < reach) return true;
        }
    }
    return false;
}

bool TailFastForward::InTail(const Ball& ball, float speed) const
{
    if (!ball.hasBeenKicked || !ball.HadFirstBounce() || ball.grounded || ball.paused || ball.HitGoal()) return false;
    if (speed >= tuning_.startSpeed || speed <= Ball::kStopSpeed) return false;
    return !GoalWithinReach(ball.GetTransform().Position().z, speed);
}

float TailFastForward::TargetScale(float speed) const
{
    if (speed > tuning_.slowSpeed) return tuning_.maxScale;
    const float frame = GetScene().Time().UnscaledDelta();
    if (frame <= 0.0f) return 1.0f;
    // With 0.02 s steps and a 0.016 s frame this gives 2 x 0.02 / 0.016 x 0.9999, about 2.5.
    const float twoSteps = kStepsNearTheStop * GetScene().Time().FixedDelta() / frame * kJustUnder;
    return std::clamp(twoSteps, 1.0f, tuning_.maxScale);
}

void TailFastForward::MeasureSlowing(const Ball& ball, float speed)
{
    const float dt = GetScene().Time().FrameDelta();
    if (ball.HadFirstBounce() && lastSpeed_ > 0.0f && speed > 0.0f && dt > 0.0f) {
        // The rate is the logarithm of the speed ratio per second: 10 to 9.9 in 0.02 s is about
        // 0.5, of which the smoothing takes 30% in one frame.
        const float now = std::log(lastSpeed_ / speed) / dt;
        decay_ += (now - decay_) * kDecaySmoothing;
    } else {
        decay_ = 0.0f;
    }
    lastSpeed_ = speed;
    highestSinceContact_ = std::max(highestSinceContact_, ball.GetTransform().Position().y);
}

void TailFastForward::OnUpdate()
{
    const Ball* ball = ball_.Get();
    const Engine::RigidBody* body = ball ? ball->rb.Get() : nullptr;
    const float speed = body ? glm::length(body->Velocity()) : 0.0f;
    // Measured before InTail, whose goal test needs this frame's decay.
    if (ball) MeasureSlowing(*ball, speed);
    if (!ball || !InTail(*ball, speed)) {
        Apply(1.0f);
        return;
    }
    const float target = TargetScale(speed);
    const float rise =
        (tuning_.maxScale - 1.0f) * GetScene().Time().UnscaledDelta() / std::max(tuning_.rampSeconds, 1e-3f);
    // Slowing down applies at once; speeding up is limited to `rise`, which uses real time so the
    // current scale cannot quicken its own ramp.
    Apply(target < scale_ ? target : std::min(target, scale_ + rise));
}

// The time scale belongs to the whole scene and would outlast this component's updates.
void TailFastForward::OnDisable() { Apply(1.0f); }

void TailFastForward::Apply(float scale)
{
    if (scale == scale_) return;
    scale_ = scale;
    GetScene().Time().SetTimeScale(scale);
}

void TailFastForward::OnCollisionEnter(const Engine::Contact& contact)
{
    static const int ground = Engine::Layers::Index("Ground");
    static const int dune = Engine::Layers::Index("BounceDune");
    const Ball* ball = ball_.Get();
    if (!ball || !ball->hasBeenKicked) return;
    // Ground contact counts as a bounce only after real height, so rolling contacts are ignored; a
    // dune always counts.
    const bool landed = contact.otherLayer == ground && highestSinceContact_ > ball->StartPosition().y + kBounceHeight;
    if (landed || contact.otherLayer == dune) lastBounce_ = GetScene().Time().UnscaledTime();
    if (contact.otherLayer == ground || contact.otherLayer == dune)
        highestSinceContact_ = ball->GetTransform().Position().y;
}

void TailFastForward::Describe(nlohmann::json& out) const
{
    out["scale"] = scale_;
    out["lastBounceRealTime"] = lastBounce_;
    out["decay"] = decay_;
}

} // namespace Code::Game::Parabola
