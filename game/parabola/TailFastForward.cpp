/*
 * Speeds up game time while the ball rolls out, using a running estimate of how fast it slows.
 * Each OnUpdate measures the slowing, checks whether the ball is in its tail, derives a target
 * scale from goal reach and remaining real time, and eases towards it. Collisions supply the
 * bounce time from which that budget is counted. Scale changes go through Apply, which keeps
 * scale_ in step with what was last requested from the scene.
 */
#include "game/parabola/TailFastForward.h"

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
#include "game/parabola/Ball.h"

namespace Code::Game::Parabola {

namespace {
constexpr float kStepsNearTheStop = 2.0f;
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
    // For a speed falling as e^(-decay t), the distance left is the speed still to lose divided by
    // the decay: 4 units a second above the stop speed at a decay of 0.5 gives 8 units.
    return std::max(0.0f, speed - Ball::kStopSpeed) / std::max(decay_, tuning_.minDecay);
}

float TailFastForward::PredictedSeconds(float speed, float to) const
{
    if (speed <= to || to <= 0.0f) return 0.0f;
    // Solves the same exponential for time: from 8 down to 2 at a decay of 0.5 takes ln(4) / 0.5,
    // about 2.77 seconds. The guard above keeps the logarithm's argument valid and the result
    // positive.
    return std::log(speed / to) / std::max(decay_, tuning_.minDecay);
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
            const float ahead = g->GetTransform().Position().z - z;
            // Ahead means towards larger z. A goal up to goalMargin behind the ball still counts
            // as within reach.
            if (ahead > -tuning_.goalMargin && ahead < reach) return true;
        }
    }
    return false;
}

bool TailFastForward::InTail(const Ball& ball, float speed) const
{
    // Before the start speed is taken, a hurry would take it on another physics step.
    if (!ball.hasBeenKicked || !ball.HadFirstBounce() || !ball.StartZVelocitySet) return false;
    if (ball.grounded || ball.paused || ball.HitGoal()) return false;
    return speed < tuning_.startSpeed && speed > Ball::kStopSpeed;
}

float TailFastForward::TwoStepsAFrame() const
{
    const float frame = GetScene().Time().UnscaledDelta();
    if (frame <= 0.0f) return 1.0f;
    // With a fixed step of 0.02 and a frame of 0.0167 seconds this gives about 2.4. A frame longer
    // than two fixed steps would give less than 1, so the result is held at 1.
    return std::max(1.0f, kStepsNearTheStop * GetScene().Time().FixedDelta() / frame * kJustUnder);
}

// The even pace that ends the roll on time: what is left of the roll above the slow speed over
// what is left of the real time, less the two-steps-a-frame end.
float TailFastForward::BudgetScale(float speed) const
{
    const Engine::GameTime& time = GetScene().Time();
    const double elapsed = lastBounce_ < 0.0 ? 0.0 : time.UnscaledTime() - lastBounce_;
    const double slowEnd = PredictedSeconds(std::min(speed, tuning_.slowSpeed), Ball::kStopSpeed) / TwoStepsAFrame();
    const double left = tuning_.tailSeconds - elapsed - slowEnd;
    // With no more than one frame left, the division below would give a huge or negative scale, so
    // the highest budget scale is used instead.
    if (left <= time.UnscaledDelta()) return tuning_.budgetMaxScale;
    // Scaled seconds of roll over real seconds left: 3 seconds of roll with 1.5 left needs a scale
    // of 2.
    return static_cast<float>(PredictedSeconds(speed, tuning_.slowSpeed) / left);
}

float TailFastForward::TargetScale(float speed, bool goalInReach) const
{
    const float cap = std::max(tuning_.maxScale, tuning_.budgetMaxScale);
    // Near the stop, goal reach and time budget no longer matter; the step limit alone sets the
    // scale.
    if (speed <= tuning_.slowSpeed) return std::clamp(TwoStepsAFrame(), 1.0f, cap);
    const float wanted = goalInReach ? 1.0f : tuning_.maxScale;
    return std::clamp(std::max(wanted, BudgetScale(speed)), 1.0f, cap);
}

void TailFastForward::MeasureSlowing(const Ball& ball, float speed)
{
    const float dt = GetScene().Time().FrameDelta();
    if (ball.HadFirstBounce() && lastSpeed_ > 0.0f && speed > 0.0f && dt > 0.0f) {
        // Inverts the exponential over one frame: a drop from 10 to 9.9 in 0.02 seconds is a decay
        // of about 0.5 per second.
        const float now = std::log(lastSpeed_ / speed) / dt;
        // Moves 30 percent of the way to the new sample, so a single uneven frame cannot swing the
        // prediction fully.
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
    // Runs outside the tail too, so an estimate has already built up when the tail begins.
    if (ball) MeasureSlowing(*ball, speed);
    if (!ball || !InTail(*ball, speed)) {
        Apply(1.0f);
        return;
    }
    const float target = TargetScale(speed, GoalWithinReach(ball->GetTransform().Position().z, speed));
    // The largest increase for this frame: with maxScale 4, a ramp of 0.1 and a frame of 0.02 real
    // seconds, it is 3 * 0.02 / 0.1 = 0.6. Decreases are applied at once.
    const float rise =
        (tuning_.maxScale - 1.0f) * GetScene().Time().UnscaledDelta() / std::max(tuning_.rampSeconds, 1e-3f);
    Apply(target < scale_ ? target : std::min(target, scale_ + rise));
}

void TailFastForward::OnDisable() { Apply(1.0f); }

void TailFastForward::Apply(float scale)
{
    // Without a change nothing is written, so while scale_ rests at 1 this component does not
    // overwrite a time scale set elsewhere.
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
    // Ground contact counts as a landing only if the ball has risen enough since its last contact,
    // so contacts made while rolling do not restart the time budget. A dune counts at any height.
    const bool landed = contact.otherLayer == ground && highestSinceContact_ > ball->StartPosition().y + kBounceHeight;
    if (landed || contact.otherLayer == dune) lastBounce_ = GetScene().Time().UnscaledTime();
    // Must follow the landing test, which needs the old peak; restarting from the current height
    // makes the next landing depend on its own bounce.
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
