#pragma once
// Hurries the end of a run that has nothing left to show. Once the ball is rolling slower than
// `startSpeed` and no run-ending has happened, the scene's time scale rises (eased in over
// `rampSeconds` of real time):
// - to `maxScale` when the ball can no longer reach a goal (its roll, slowing at the rate measured
//   over the last frames, would stop short of every goal ahead);
// - and in any case at least as far as it takes for the ball to stop within `tailSeconds` of real
//   time after its last bounce or dune (never above `budgetMaxScale`). A roll that can still reach
//   a goal plays as slowly as that allows, so a long roll past a goal's mouth is no slow crawl.
// The physics keeps its fixed step, so the ball rolls exactly as it would at normal speed. Close
// to the stop speed the scale holds two fixed steps a frame, so the frame that sees the ball stop
// has taken at most one step more than at normal speed: the ball rests within one fixed step of
// travel of where it would have. Any run-ending, a pause or a reset puts the scale back to 1 at once.
//
// Lives on the ball's object after the ball, so it sees the ball's stop in the same frame.
// Frame tick (stage 4); contacts (stage 2) note the time of the last bounce or dune on the real
// clock.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Code::Game::Parabola {

class Ball;

class TailFastForward : public Engine::Component {
public:
    struct Tuning {
        float startSpeed = 16.0f;    // scene units a second; the tail begins below it
        float slowSpeed = 1.15f;     // below it, two fixed steps a frame
        float maxScale = 4.0f;       // once no goal is in reach
        float tailSeconds = 1.75f;   // real seconds from the last bounce or dune to the stop
        float budgetMaxScale = 6.0f; // the most the tail's time may ask for
        float rampSeconds = 0.1f;    // real seconds from 1 to maxScale
        float goalMargin = 2.0f;     // scene units added to the predicted roll
        float minDecay = 0.3f; // per second; a rolling ball slows at least this fast (a bounce spoils the measure)
    };
    void Assign(Engine::Handle<Ball> ball, Tuning tuning);
    const Tuning& GetTuning() const { return tuning_; }
    void SetTuning(Tuning tuning) { tuning_ = tuning; }
    float Scale() const { return scale_; }
    // Real (unscaled) time of the ball's last dune contact or landing from a bounce; -1 before any.
    double LastBounceRealTime() const { return lastBounce_; }
    // Where the roll is expected to end at the measured slowing, scene units ahead of the ball.
    float PredictedRoll(float speed) const;
    // Scaled seconds the roll is expected to take from `speed` down to `to`.
    float PredictedSeconds(float speed, float to) const;

    void OnUpdate() override;
    void OnDisable() override;
    void OnCollisionEnter(const Engine::Contact& contact) override;
    std::string_view TypeName() const override { return "TailFastForward"; }
    void Describe(nlohmann::json& out) const override;

private:
    bool InTail(const Ball& ball, float speed) const;
    bool GoalWithinReach(float z, float speed) const;
    void MeasureSlowing(const Ball& ball, float speed);
    float TargetScale(float speed, bool goalInReach) const;
    float TwoStepsAFrame() const;
    float BudgetScale(float speed) const;
    void Apply(float scale);

    Engine::Handle<Ball> ball_;
    Tuning tuning_;
    float scale_ = 1.0f;
    double lastBounce_ = -1.0;
    float lastSpeed_ = 0.0f;
    float decay_ = 0.0f; // measured slowing, per second (speed ~ e^(-decay t))
    float highestSinceContact_ = 0.0f;
};

} // namespace Code::Game::Parabola
