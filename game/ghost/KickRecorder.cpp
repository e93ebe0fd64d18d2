/*
 * Follows the ball one fixed step at a time and splits its travel into the parts of a breakdown
 * while sampling its path. OnFixedUpdate is a two-state machine: Begin resets everything when a
 * kicked ball leaves the ground, Follow adds each step, and Finish closes the books when the ball
 * is grounded or no longer kicked. Collisions only set lastPush_, which Follow reads on later
 * steps. The parts start from the ball's own z and are topped up at the end, so together they
 * match the final distance.
 */
#include "game/ghost/KickRecorder.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "game/core/GameController.h"
#include "game/core/Platform.h"
#include "game/daily/DailyAttempts.h"
#include "game/daily/DailyKick.h"
#include "game/ghost/GhostKeeper.h"
#include "game/parabola/Ball.h"
#include "game/timedtap/ETapTiming.h"
#include "game/timedtap/TimedTapController.h"
#include "game/timedtap/TimedTapModel.h"

namespace Code::Game::Ghost {

void KickRecorder::Assign(Engine::Handle<Parabola::Ball> ball, Engine::Handle<Engine::RigidBody> body)
{
    ball_ = ball;
    body_ = body;
}

// The reserved capacity is also the limit on samples: clear() keeps it, and both places that add
// during a kick check it, so the vector never regrows.
void KickRecorder::OnCreate() { path_.samples.reserve(GhostPath::kMaxSamples); }

void KickRecorder::OnFixedUpdate()
{
    const Parabola::Ball* ball = ball_.Get();
    if (!ball) return;
    const glm::vec3 at = ball->GetTransform().Position();
    if (!recording_) {
        if (ball->hasBeenKicked && !ball->grounded) Begin(*ball, at);
        return;
    }
    if (ball->grounded || !ball->hasBeenKicked) {
        Finish(*ball, at);
        return;
    }
    Follow(*ball, at);
}

// The best a kick is measured against without a ghost to race: the day's for a kick of the day.
float KickRecorder::OwnBest(const Parabola::Ball& ball) const
{
    // During a kick of the day the normal best is not used; without a preferences store the answer
    // is 0, meaning no best yet.
    const Daily::DailyKick* daily = Daily::DailyKick::Running();
    if (!daily) return ball.BestDistanceAtKick();
    const Engine::PreferencesStore* store = Platform::Preferences(GetScene());
    return store ? static_cast<float>(Daily::DailyAttempts::Read(*store, daily->Today()).best) : 0.0f;
}

void KickRecorder::Begin(const Parabola::Ball& ball, glm::vec3 at)
{
    recording_ = true;
    // Drops the previous result at once, so readers checking HasResult don't take a half-filled
    // breakdown for a finished one.
    hasResult_ = false;
    kickFixedTime_ = GetScene().Time().FixedTime();
    steps_ = 0;
    landed_ = false;
    last_ = at;
    lastPush_ = Push::Bounce;
    path_.samples.clear();
    path_.samples.push_back(at);
    GhostKeeper* keeper = GhostKeeper::Registered();
    path_.field = keeper ? keeper->CurrentField() : 0;
    if (keeper) keeper->BeginKick();

    breakdown_ = {};
    // Counts the z already reached at the first step as flight; starting from 0 would leave the
    // parts short of the distance, which is the absolute z.
    breakdown_.flight = at.z;
    breakdown_.best = keeper && keeper->Racing() ? keeper->RacingDistance() : OwnBest(ball);
    // Without a tap model the rating and word stay empty, as the reset above left them.
    if (const TimedTap::TimedTapModel* tap = TimedTap::TimedTapController::Instance().CurrentTimedTapModel()) {
        breakdown_.tapRating = std::string(TimedTap::ToString(tap->Timing));
        breakdown_.tapWord = tap->Words.empty() ? breakdown_.tapRating : tap->Words.front();
    }
    const GameController& game = GameController::Instance();
    if (const Engine::SceneObject* end = game.ParabolaEndPoint())
        breakdown_.tapAdded = end->GetTransform().Position().z - game.ParabolaStartEndPointZ();
}

void KickRecorder::Follow(const Parabola::Ball& ball, glm::vec3 at)
{
    ++steps_;
    const float dz = at.z - last_.z;
    // Absolute values keep opposite moves from cancelling: 2 left and then 2 right count as 4.
    breakdown_.sideways += std::fabs(at.x - last_.x);
    // Latched, so once the ball has landed no later step counts as flight.
    landed_ = landed_ || ball.HadFirstBounce();
    if (!landed_) {
        breakdown_.flight += dz;
    } else {
        const Engine::RigidBody* body = body_.Get();
        const float vy = body ? body->Velocity().y : 0.0f;
        // Near the top of a bounce the vertical speed also falls below the limit, so those few
        // steps count as roll. Without a body the speed is taken as 0 and all travel after landing
        // is roll.
        if (std::fabs(vy) < kAirborneSpeed)
            breakdown_.roll += dz;
        else if (lastPush_ == Push::Dune)
            breakdown_.dunes += dz;
        else
            breakdown_.bounces += dz;
    }
    last_ = at;
    // A full path stops taking samples, but the breakdown keeps counting.
    if (steps_ % GhostPath::kStepsPerSample == 0 && path_.samples.size() < path_.samples.capacity())
        path_.samples.push_back(at);
}

void KickRecorder::Finish(const Parabola::Ball& ball, glm::vec3 at)
{
    recording_ = false;
    // The final step still has to be counted, and this must happen before the leftover below is
    // worked out.
    Follow(ball, at);
    // The resting place is kept even between sample steps: a kick ending on step 12 has samples
    // from steps 0, 5, 10 and 12. An unchanged position is not stored twice.
    if (path_.samples.back() != at && path_.samples.size() < path_.samples.capacity()) path_.samples.push_back(at);
    // What the steps did not see (the last frame's own move) is the part the ball was in.
    const float seen = breakdown_.flight + breakdown_.bounces + breakdown_.dunes + breakdown_.roll;
    (landed_ ? breakdown_.roll : breakdown_.flight) += at.z - seen;
    breakdown_.distance = at.z;
    breakdown_.goal = ball.HitGoal();
    // The reward already includes the goal's doubling, so half of it is the goal's share: 20 of
    // 40.
    breakdown_.goalBonus = ball.HitGoal() ? ball.lastCurrencyReward / 2 : 0;
    breakdown_.gems = ball.HitGoal() && ball.ReceiveSpecialCurrency() ? Parabola::Ball::kSpecialGoalReward : 0;
    hasResult_ = true;

    // Distance and date are filled in before Offer, so the keeper receives a complete path.
    path_.distance = at.z;
    GhostKeeper* keeper = GhostKeeper::Registered();
    path_.date = keeper ? keeper->CurrentDate() : std::string();
    if (keeper) keeper->Offer(path_);
}

void KickRecorder::OnCollisionEnter(const Engine::Contact& contact)
{
    static const int ground = Engine::Layers::Index("Ground");
    static const int dune = Engine::Layers::Index("BounceDune");
    // Contacts with other layers leave the last push as it was.
    if (contact.otherLayer == ground) lastPush_ = Push::Bounce;
    if (contact.otherLayer == dune) lastPush_ = Push::Dune;
}

void KickRecorder::Describe(nlohmann::json& out) const
{
    out["recording"] = recording_;
    out["samples"] = path_.samples.size();
    // The breakdown is left out while a kick is running, since its parts don't add up to a
    // distance yet.
    if (hasResult_) breakdown_.Describe(out["breakdown"]);
}

} // namespace Code::Game::Ghost
