/*
 * Runs one kick from the strike to the reward. FollowParabola starts the path and a timed
 * hand-over to physics; collisions then push the ball on, and either OnTriggerEnter at a goal or
 * the stop test in OnUpdate ends the run through StopBallMovement. That method works out the
 * reward and stores it in lastCurrencyReward, where it waits for AddFinalCurrecny. The flags
 * hasBeenKicked, hadFirstBounce_ and hitGoal decide which of these steps may act, and Reset clears
 * them for the next kick.
 */
#include "game/parabola/Ball.h"

#include <cfenv>
#include <cmath>
#include <limits>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/LeaderboardAdapter.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/WorldText.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/GameController.h"
#include "game/daily/DailyKick.h"
#include "game/core/Goal.h"
#include "game/core/Platform.h"
#include "game/core/KickSounds.h"
#include "game/parabola/ParabolaController.h"
#include "game/core/PlayerInputController.h"
#include "game/ui/UIController.h"
#include "game/ui/GameOverUIController.h"
#include "game/ui/InGameUIController.h"

namespace Code::Game::Parabola {

namespace {

const glm::vec4 kRewardGreen{0.0f, 1.0f, 0.0f, 1.0f};

void HeavyPulse(const Engine::Scene& scene)
{
    if (Engine::Haptics* haptics = Platform::Haptics(scene)) haptics->HeavyImpact();
}

// A directly registered adapter wins over the one owned by the platform services; null means the
// score cannot be submitted.
Engine::LeaderboardAdapter* Leaderboard(const Engine::Scene& scene)
{
    if (auto* board = scene.Services().Get<Engine::LeaderboardAdapter>()) return board;
    if (auto* services = scene.GetSystem<Engine::PlatformServices>()) return &services->Leaderboard();
    return nullptr;
}

// The deployment names the leaderboard; without a setting it is the game's own board.
std::string LeaderboardId(const Engine::Scene& scene, const char* fallback)
{
    if (auto* services = scene.GetSystem<Engine::PlatformServices>())
        if (!services->GetSettings().LeaderboardId().empty()) return services->GetSettings().LeaderboardId();
    return fallback;
}

bool OnLayer(const Engine::Contact& contact, int layer) { return contact.otherLayer == layer; }

} // namespace

void Ball::Assign(const References& references)
{
    refs_ = references;
    rb = references.rb;
}

std::int32_t Ball::RewardForDistance(float z)
{
    // NaN and infinity would pass through the rounding, and converting NaN to an integer is
    // undefined.
    if (!std::isfinite(z)) return 0;
    // nearbyint follows the current rounding mode, and ties go to even only in the default one.
    // For z = 1249 it gives 12 hundreds, so the reward is 6000.
    const double hundreds = std::nearbyint(static_cast<double>(z) / 100.0); // ties to even
    const double reward = hundreds * kRewardPerHundredUnits;
    // The limits are tested while the value is still a double, because converting an out-of-range
    // value to int32 is undefined.
    if (reward >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (reward <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(reward);
}

std::string Ball::FormatDistance(float z)
{
    if (!std::isfinite(z)) return "0";
    const double rounded = std::round(static_cast<double>(z));
    // The sign is read after rounding, so -0.4 becomes "0" and not "-0".
    const bool negative = rounded < 0.0;
    std::string digits = std::to_string(static_cast<long long>(std::fabs(rounded)));
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the digits left form whole groups of three: "1234567" gets one
        // with 6 left and one with 3 left, giving "1,234,567".
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return negative ? "-" + out : out;
}

void Ball::OnStart()
{
    // Must come before Reset, which moves the ball to startPos.
    startPos = GetTransform().Position();
    Reset();
}

void Ball::FollowParabola()
{
    GameController& game = GameController::Instance();
    PlayerStatistics& stats = game.PlayerData.Statistics;

    grounded = false;
    if (Engine::RigidBody* body = rb.Get()) body->SetKinematic(true);
    hasBeenKicked = true;
    game.PlayerData.Settings.Shots += 1;
    // Both values start from the saved records. maxDistance then stays fixed, so the end of the
    // run is compared with the best from before this kick, while maxYpos rises with the ball.
    maxDistance = static_cast<float>(stats.TopDistance);
    maxYpos = static_cast<float>(stats.TopHeight);

    if (ParabolaController* flight = game.BallParabolaController.Get()) {
        // Built from StartSpeed each time, so the bonus does not add up over kicks; power level 10
        // adds 5.
        flight->Speed = flight->StartSpeed + static_cast<float>(game.KickPowerLevel()) * 0.5f;
        // The player's records are their own loadout's: a kick of the day's borrowed one sets none.
        if (!game.KickLoadout && flight->Speed > static_cast<float>(stats.TopSpeed))
            stats.TopSpeed = static_cast<std::int32_t>(flight->Speed);
        flight->FollowParabola();
    } else {
        Engine::Log::Error("Ball: the parabola controller is not set; the ball cannot fly");
    }
    StartRoutine(DisableKinematic());
}

Engine::Routine Ball::DisableKinematic()
{
    co_await Engine::Wait::Seconds(kPhysicsHandOverSeconds);
    // The handle is resolved again after the wait, since the body may have gone in the meantime.
    if (Engine::RigidBody* body = rb.Get()) body->SetKinematic(false);
}

void Ball::OnUpdate()
{
    if (!hasBeenKicked || paused) return;
    const float dt = GetScene().Time().Delta();

    const float y = GetTransform().Position().y;
    if (y > maxYpos) maxYpos = y;

    if (!grounded)
        if (Engine::SceneObject* mesh = refs_.meshTransform.Get()) {
            Engine::Transform& t = mesh->GetTransform();
            const float degrees = rotationsPerMinute * 3.0f * dt;
            // Multiplying on the right turns the mesh about its own x axis. At 100
            // rotationsPerMinute and a 0.02 s frame the step is 6 degrees.
            t.SetLocalRotation(t.LocalRotation() * glm::angleAxis(glm::radians(degrees), glm::vec3(1.0f, 0.0f, 0.0f)));
        }

    Engine::RigidBody* body = rb.Get();
    if (!body) return;
    const glm::vec3 velocity = body->Velocity();
    zVelocity_ = velocity.z;

    // All three conditions are needed: slow in every direction, a z velocity that is not exactly
    // zero, so a ball that has not begun to move along z keeps its run, and no push still waiting
    // for the physics step.
    if (glm::length(velocity) <= kStopSpeed && zVelocity_ != 0.0f && !PushPending()) {
        GameController& game = GameController::Instance();
        PlayerStatistics& stats = game.PlayerData.Statistics;
        if (!game.KickLoadout && maxYpos > static_cast<float>(stats.TopHeight)) {
            // The fraction is dropped, so a height of 12.7 is stored as 12.
            stats.TopHeight = static_cast<std::int32_t>(maxYpos);
            game.UpdatePlayerCards();
        }
        // A goal has already ended the run in OnTriggerEnter; ending it again would repeat the
        // statistics and double the reward from a fresh start.
        if (!hitGoal) StopBallMovement();
        // Takes the ball out of play, so the stop test does not run again on the following frames.
        hasBeenKicked = false;
        hadFirstBounce_ = false;
    }
}

void Ball::OnCollisionEnter(const Engine::Contact& contact)
{
    if (!hasBeenKicked) return;
    static const int ground = Engine::Layers::Index("Ground");
    static const int dune = Engine::Layers::Index("BounceDune");

    if (OnLayer(contact, ground)) {
        KickSounds::GrassHit();
        HeavyPulse(GetScene());
        if (Engine::ParticleSystem* puff = refs_.groundParticles.Get()) puff->Play(true);
        // Tested before the flag is set, so the path ends and the steering changes hands once per
        // run; later ground contacts give only the sound, pulse and puff.
        if (!hadFirstBounce_) FirstGroundContact();
        hadFirstBounce_ = true;
    }
    if (OnLayer(contact, dune)) {
        KickSounds::GrassHit();
        // Unlike the ground push, this one repeats at each dune contact. At bounce level 10 it is
        // 1060 / 3, about 353.
        Push(CalculateBounceForce() / 3.0f);
    }
}

void Ball::FirstGroundContact()
{
    PlayerInputController& steering = PlayerInputController::Instance();
    // The old target goes back to the origin before the ball takes its place; in the reverse order
    // the ball itself would be moved there.
    if (Engine::SceneObject* target = steering.Target.Get()) target->GetTransform().SetPosition(glm::vec3(0.0f));
    steering.Target = &Object();
    // The path has to let go of the ball before the push, or both would drive it.
    if (ParabolaController* flight = GameController::Instance().BallParabolaController.Get())
        flight->StopFollowParabola();
    Push(CalculateBounceForce());
    StartRoutine(SetStartBounceVelocity());
}

void Ball::Push(float force)
{
    Engine::RigidBody* body = rb.Get();
    if (!body) return;
    body->AddForce(glm::vec3(0.0f, 0.0f, force));
    // Remembers the fixed clock at the push. PushPending stays true while that clock has not
    // advanced, which means no physics step has yet turned the force into velocity.
    pushedAtFixedTime_ = GetScene().Time().FixedTime();
}

bool Ball::PushPending() const { return GetScene().Time().FixedTime() == pushedAtFixedTime_; }

Engine::Routine Ball::SetStartBounceVelocity()
{
    // The force shows in the velocity only after a physics step, so the sample waits.
    co_await Engine::Wait::Seconds(kStartVelocityDelay);
    if (Engine::RigidBody* body = rb.Get()) StartZVelocity = body->Velocity().z;
    StartZVelocitySet = true;
}

void Ball::OnTriggerEnter(const Engine::Contact& contact)
{
    static const int goalLayer = Engine::Layers::Index("Goal");
    if (!OnLayer(contact, goalLayer)) return;
    Engine::SceneObject* other = contact.other.Get();
    Goal* goal = other ? other->GetComponent<Goal>() : nullptr;

    // Set before StopBallMovement, which reads it to double the reward and delay the screens.
    hitGoal = true;
    // A trigger on the goal layer without a Goal component still ends the run as a goal, but
    // brings no special currency.
    receiveSpecialCurrency = goal && goal->HasSpecialCurrecny();
    if (goal)
        if (Engine::ParticleSystem* effect = goal->particles.Get())
            effect->Stop(true, Engine::ParticleStop::StopEmittingAndClear);
    KickSounds::Cheer();
    if (UI::UIController* popups = UI::UIController::Instance()) popups->ShowPopup("GOAL!!!");
    StartRoutine(PlayGoalParticles());
    StopBallMovement();
}

Engine::Routine Ball::PlayGoalParticles()
{
    co_await Engine::Wait::Seconds(kGoalParticlesDelay);
    if (Engine::ParticleSystem* money = refs_.moneyParticles.Get()) money->Play(true);
    if (Engine::ParticleSystem* coins = refs_.coinsParticles.Get()) coins->Play(true);
}

// Ends the run for both a goal and a ball that rolled out. The order matters: the base reward is
// computed first, doubled for a goal near the end, and only then written on its marker.
void Ball::StopBallMovement()
{
    GameController& game = GameController::Instance();
    PlayerStatistics& stats = game.PlayerData.Statistics;

    grounded = true;
    if (Engine::SceneObject* marker = refs_.DistanceMarker.Get()) marker->SetActive(true);
    if (Engine::SceneObject* marker = refs_.CurrencyRewardMarker.Get()) marker->SetActive(true);

    const glm::vec3 position = GetTransform().Position();
    lastCurrencyReward = RewardForDistance(position.z);
    if (Engine::WorldText* text = refs_.DistanceMarkerText.Get()) text->SetText(FormatDistance(position.z));

    if (Engine::SceneObject* marker = refs_.DistanceMarker.Get()) {
        // Both markers start from the distance marker's current height, so they fall side by side,
        // 0.8 to either side of the ball.
        const float y = marker->GetTransform().Position().y;
        DropMarker(*marker, {position.x + kMarkerSideOffset, y, position.z});
        if (Engine::SceneObject* reward = refs_.CurrencyRewardMarker.Get())
            DropMarker(*reward, {position.x - kMarkerSideOffset, y, position.z});
    } else if (Engine::SceneObject* reward = refs_.CurrencyRewardMarker.Get()) {
        DropMarker(*reward, {position.x - kMarkerSideOffset, reward->GetTransform().Position().y, position.z});
    }

    if (Engine::RigidBody* body = rb.Get()) {
        body->SetVelocity(glm::vec3(0.0f));
        body->SetAngularVelocity(glm::vec3(0.0f));
    }

    // A kick of the day is played with the day's loadout: it counts for the day, not the player's best.
    if (Daily::DailyKick* daily = Daily::DailyKick::Running()) {
        daily->OnRunEnded(position.z);
    } else if (position.z > maxDistance) {
        // Whole units only: 1234.9 is stored and submitted as 1234.
        stats.TopDistance = static_cast<std::int32_t>(position.z);
        if (Engine::LeaderboardAdapter* board = Leaderboard(GetScene()))
            board->SubmitScore(LeaderboardId(GetScene(), kLeaderboard), stats.TopDistance);
        else
            Engine::Log::Warning("Ball: no leaderboard service; the best distance stays local");
    }

    PlayerInputController::Instance().TakeInput = false;

    auto* inGame = game.InGameUIController.Get();
    auto* gameOver = game.GameOverUIController.Get();
    if (hitGoal) {
        stats.Accuracy += 1;
        if (inGame) inGame->Close(kGoalScreenDelay);
        if (gameOver) gameOver->Open(kGoalScreenDelay);
        // Doubling anything above half the int32 maximum would overflow, so it saturates; 6000
        // becomes 12000.
        lastCurrencyReward = lastCurrencyReward > std::numeric_limits<std::int32_t>::max() / 2
                                 ? std::numeric_limits<std::int32_t>::max()
                                 : lastCurrencyReward * 2;
    } else {
        if (inGame) inGame->Close(0.0f);
        if (gameOver) gameOver->Open(0.0f);
    }
    SetCurrencyMarkerText();
    game.UpdatePlayerCards();
}

void Ball::DropMarker(Engine::SceneObject& marker, glm::vec3 at)
{
    Engine::Transform& transform = marker.GetTransform();
    Engine::TweenSystem& tweens = Engine::TweenSystem::Of(GetScene());
    // An earlier tween on this transform would go on changing its height against the new drop.
    tweens.KillTweensOf(&transform);
    transform.SetPosition(at);
    tweens.MoveY(transform, kMarkerDropY, 1.0f);
}

void Ball::SetCurrencyMarkerText()
{
    if (Engine::WorldText* text = refs_.CurrencyRewardMarkerText.Get())
        text->SetText("+" + std::to_string(lastCurrencyReward));
}

// Call it before Reset, which clears receiveSpecialCurrency and with it the hard currency; the
// soft reward survives a Reset.
void Ball::AddFinalCurrecny()
{
    GameController& game = GameController::Instance();
    game.AddSoftCurrency(lastCurrencyReward);
    game.FlashColor = kRewardGreen;
    game.FlashSoftCurrency = true;
    if (receiveSpecialCurrency) {
        RewardSpecialCurrency();
        game.FlashColor = kRewardGreen;
        game.FlashHardCurrency = true;
    }
    // The amount is paid out, so another call adds no more soft currency.
    lastCurrencyReward = 0;
}

void Ball::RewardSpecialCurrency() { GameController::Instance().AddHardCurrency(kSpecialGoalReward); }

float Ball::CalculateBounceForce() const
{
    return static_cast<float>(1000 + 6 * GameController::Instance().KickBounceLevel());
}

// Also serves as the first set-up, called from OnStart. The ball is made kinematic before it is
// moved, so physics does not carry it away from the start while it waits for the kick.
void Ball::Reset()
{
    StartZVelocitySet = false;
    if (Engine::RigidBody* body = rb.Get()) {
        body->SetKinematic(true);
        body->SetUseGravity(true);
    }
    paused = false;
    hadFirstBounce_ = false;
    hitGoal = false;
    receiveSpecialCurrency = false;
    grounded = false;
    hasBeenKicked = false;
    GetTransform().SetPosition(startPos);
    for (const auto* marker : {&refs_.DistanceMarker, &refs_.CurrencyRewardMarker})
        if (Engine::SceneObject* m = marker->Get()) {
            // A drop still running would otherwise leave the hidden marker low for the next run.
            if (auto* tweens = GetScene().GetSystem<Engine::TweenSystem>()) tweens->KillTweensOf(&m->GetTransform());
            // This is the height from which DropMarker lets the markers fall in the next run.
            m->GetTransform().SetPosition({0.0f, kMarkerRestY, 0.0f});
            m->SetActive(false);
        }
}

void Ball::Describe(nlohmann::json& out) const
{
    const glm::vec3 p = GetTransform().Position();
    out["position"] = {p.x, p.y, p.z};
    out["hasBeenKicked"] = hasBeenKicked;
    out["grounded"] = grounded;
    out["HadFirstBounce"] = hadFirstBounce_;
    out["hitGoal"] = hitGoal;
    out["receiveSpecialCurrency"] = receiveSpecialCurrency;
    out["lastCurrencyReward"] = lastCurrencyReward;
    out["ZVelocity"] = zVelocity_;
    out["StartZVelocity"] = StartZVelocity;
    out["paused"] = paused;
}

} // namespace Code::Game::Parabola
