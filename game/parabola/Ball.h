#pragma once
// The football. At the kick it rides the parabola path as a kinematic body; 3 s later its rigid
// body is handed to physics. Its first contact with the "Ground" layer ends the path, hands the
// steering from the parabola root to the ball and pushes it forward by the bounce force
// F = 1000 + 6 x BounceLevel (the kick's, GameController::KickBounceLevel); every contact with a
// "BounceDune" pushes it again by F / 3. The run ends when the ball enters a goal (a trigger on
// the "Goal" layer: reward doubled, screens switch after 3 s) or when its speed has fallen to 1
// or less: the distance and reward markers drop in beside it, the best statistics are updated, a
// new best distance goes to the "highscore_distance" leaderboard (a kick of the day's run goes to
// the day's best instead and sets none of the player's records) and the game-over screen opens.
// The reward is paid later, by AddFinalCurrecny (Retry).
//
// Hooks: first-frame hook remembers the start position and resets; frame tick (scaled clock)
// spins the mesh, tracks the height and runs the stop test while in play and not paused (not in
// a frame whose push has yet to reach the physics step: a slow ball that lands would otherwise
// end its run before the bounce force could act);
// collision and trigger contacts arrive after the physics step (stage 2). Waits are scaled time.
#include <cstdint>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/base/Singleton.h"

namespace Engine {
class ParticleSystem;
class RigidBody;
class WorldText;
} // namespace Engine

namespace Code::Game::Parabola {

class Ball : public Base::Singleton<Ball> {
public:
    static constexpr const char* kLeaderboard = "highscore_distance";
    static constexpr float kStopSpeed = 1.0f;
    static constexpr float kPhysicsHandOverSeconds = 3.0f;
    static constexpr float kStartVelocityDelay = 0.1f;
    static constexpr float kGoalParticlesDelay = 1.0f;
    static constexpr float kGoalScreenDelay = 3.0f;
    static constexpr float kMarkerRestY = 6.0f;
    static constexpr float kMarkerDropY = 1.0f;
    static constexpr float kMarkerSideOffset = 0.8f;
    static constexpr int kRewardPerHundredUnits = 500;
    static constexpr int kSpecialGoalReward = 2;

    // References set by the scene assembly (the ball's scene set-up).
    struct References {
        Engine::Handle<Engine::RigidBody> rb;
        Engine::Handle<Engine::SceneObject> meshTransform;
        Engine::Handle<Engine::ParticleSystem> groundParticles;
        Engine::Handle<Engine::ParticleSystem> coinsParticles;
        Engine::Handle<Engine::ParticleSystem> moneyParticles;
        Engine::Handle<Engine::SceneObject> DistanceMarker;
        Engine::Handle<Engine::SceneObject> CurrencyRewardMarker;
        Engine::Handle<Engine::WorldText> DistanceMarkerText;
        Engine::Handle<Engine::WorldText> CurrencyRewardMarkerText;
    };
    void Assign(const References& references);

    float rotationsPerMinute = 100.0f; // mesh spin in flight: rotationsPerMinute x 3 degrees a second
    bool grounded = false;             // the run has ended; the mesh stops spinning
    bool hasBeenKicked = false;        // the ball is in play
    float StartZVelocity = 0.0f;       // z velocity 0.1 s after the first ground contact
    bool StartZVelocitySet = false;
    Engine::Handle<Engine::RigidBody> rb;
    bool paused = false;                 // set while the run is paused; the frame tick does nothing
    std::int32_t lastCurrencyReward = 0; // the run's reward, not yet paid

    bool HadFirstBounce() const { return hadFirstBounce_; }
    float ZVelocity() const { return zVelocity_; }
    bool HitGoal() const { return hitGoal; }
    bool ReceiveSpecialCurrency() const { return receiveSpecialCurrency; }
    glm::vec3 StartPosition() const { return startPos; }
    // The best distance when the ball was kicked: a run that ends beyond it set a new best.
    float BestDistanceAtKick() const { return maxDistance; }

    // The kick (2.4 s after the tap): kinematic on the path, the kick counted, the flight speed
    // set from the power level, the path started, the physics hand-over routine started.
    void FollowParabola();
    // The reward marker shows "+N" (also after Score x2 has doubled the reward).
    void SetCurrencyMarkerText();
    // Pays the run: soft currency (saved), 2 hard currency after a special goal, the flashes in
    // green; the pending reward becomes 0.
    void AddFinalCurrecny();
    // Back to the start: at startPos, kinematic with gravity, flags cleared, markers hidden at
    // (0, 6, 0). The reward, the best values seen and the routines already running are kept.
    void Reset();

    // The reward for a run that ends at z: 500 per 100 units, to the nearest hundred with ties
    // to even (250 -> 1000, 350 -> 2000).
    static std::int32_t RewardForDistance(float z);
    // z rounded to a whole number with group separators ("1,234").
    static std::string FormatDistance(float z);

    void OnStart() override;
    void OnUpdate() override;
    void OnCollisionEnter(const Engine::Contact& contact) override;
    void OnTriggerEnter(const Engine::Contact& contact) override;

    std::string_view TypeName() const override { return "Ball"; }
    void Describe(nlohmann::json& out) const override;

private:
    void StopBallMovement();
    void RewardSpecialCurrency();
    float CalculateBounceForce() const;
    void FirstGroundContact();
    void DropMarker(Engine::SceneObject& marker, glm::vec3 at);
    void Push(float force);
    bool PushPending() const;
    Engine::Routine SetStartBounceVelocity();
    Engine::Routine PlayGoalParticles();
    Engine::Routine DisableKinematic();

    bool hitGoal = false;
    bool receiveSpecialCurrency = false;
    bool hadFirstBounce_ = false;
    glm::vec3 startPos{0.0f};
    float zVelocity_ = 0.0f;
    float maxDistance = 0.0f;
    float maxYpos = 0.0f;
    double pushedAtFixedTime_ = -1.0;
    References refs_;
};

} // namespace Code::Game::Parabola
