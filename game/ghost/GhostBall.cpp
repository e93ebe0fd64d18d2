/*
 * Places the ghost ball along the raced path once per late tick. The path comes from GhostKeeper
 * and the clock from KickRecorder; when either has nothing to give, the ball and its trail are
 * hidden, and position_ and seconds_ keep their last values.
 */
#include "game/ghost/GhostBall.h"

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/ghost/GhostKeeper.h"
#include "game/ghost/KickRecorder.h"

namespace Code::Game::Ghost {

void GhostBall::Assign(Engine::Handle<KickRecorder> recorder, Engine::Handle<Engine::SceneObject> visual,
                       Engine::Handle<Engine::ParticleSystem> trail)
{
    recorder_ = recorder;
    visual_ = visual;
    trail_ = trail;
}

void GhostBall::OnStart()
{
    // Show returns early when nothing changes, so shown_ is first set to true to make this call
    // really switch off the visual and trail.
    shown_ = true;
    Show(false);
}

void GhostBall::OnLateUpdate()
{
    const KickRecorder* recorder = recorder_.Get();
    const GhostKeeper* keeper = GhostKeeper::Registered();
    const GhostPath* path = keeper ? keeper->Racing() : nullptr;
    if (!recorder || !recorder->Recording() || !path) {
        Show(false);
        return;
    }
    // The player's ball now stands where its recorder will find it at the next fixed step.
    const Engine::GameTime& time = GetScene().Time();
    // With a fixed step of 0.02 s, a kick begun at 10.00 and a fixed time of 10.10, the ghost
    // stands at 0.12 s.
    seconds_ = time.FixedTime() + time.FixedDelta() - recorder->KickFixedTime();
    position_ = path->At(seconds_);
    // Moved before it is shown, so it does not appear where the last kick left it.
    if (Engine::SceneObject* visual = visual_.Get()) visual->GetTransform().SetPosition(position_);
    Show(true);
}

void GhostBall::Show(bool shown)
{
    // Acting on changes alone keeps the trail from being restarted every frame.
    if (shown == shown_) return;
    shown_ = shown;
    if (Engine::SceneObject* visual = visual_.Get()) visual->SetActive(shown);
    if (Engine::ParticleSystem* trail = trail_.Get()) {
        if (shown)
            trail->Play(true);
        else
            trail->Stop(true, Engine::ParticleStop::StopEmittingAndClear);
    }
}

void GhostBall::Describe(nlohmann::json& out) const
{
    out["shown"] = shown_;
    out["position"] = {position_.x, position_.y, position_.z};
    out["pathSeconds"] = seconds_;
}

} // namespace Code::Game::Ghost
