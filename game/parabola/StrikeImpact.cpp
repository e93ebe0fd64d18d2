/*
 * Plays a short camera shake and a fading flash when the ball is kicked after a PERFECT tap.
 * OnLateUpdate watches for the kick and restarts elapsed_, the one clock from which both effects
 * compute their strength. It must run after the camera brain, whose position is the base of the
 * shake.
 */
#include "game/parabola/StrikeImpact.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/camera/CameraBrain.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "game/parabola/Ball.h"
#include "game/timedtap/ETapTiming.h"
#include "game/timedtap/TimedTapController.h"

namespace Code::Game::Parabola {

void StrikeImpact::Assign(const References& references, Look look)
{
    refs_ = references;
    look_ = look;
}

void StrikeImpact::OnStart()
{
    if (Engine::SceneObject* flash = refs_.flash.Get()) flash->SetActive(false);
}

bool StrikeImpact::StruckPerfectly() const
{
    const TimedTap::TimedTapController* tap = refs_.tap.Get();
    const TimedTap::TimedTapModel* model = tap ? tap->CurrentTimedTapModel() : nullptr;
    return model && model->Timing == TimedTap::ETapTiming::PERFECT;
}

void StrikeImpact::OnLateUpdate()
{
    const Ball* ball = refs_.ball.Get();
    const bool kicked = ball && ball->hasBeenKicked;
    // Only the change from not kicked to kicked starts the effect; once the ball's flag is
    // cleared, the next kick can trigger it again.
    if (kicked && !wasKicked_ && StruckPerfectly()) {
        elapsed_ = 0.0f;
        ++strikes_;
    }
    wasKicked_ = kicked;
    // Tested before the clock advances, so the tick that crosses the longer duration still reaches
    // Flash, which can then hide the quad.
    if (!Playing()) return;
    elapsed_ += GetScene().Time().FrameDelta();
    Shake(elapsed_);
    Flash(elapsed_);
}

void StrikeImpact::Shake(float t)
{
    const Engine::CameraBrain* brain = refs_.brain.Get();
    if (!brain || t >= look_.shakeSeconds) return;
    // The squared fade drops quickly: halfway through the default 0.35 seconds the amplitude is
    // 0.09 * 0.25 = 0.0225.
    const float fade = 1.0f - t / look_.shakeSeconds;
    const float a = look_.shakeAmplitude * fade * fade;
    const glm::vec3 offset{a * std::sin(t * 71.0f), a * std::sin(t * 53.0f + 1.3f),
                           0.5f * a * std::sin(t * 37.0f + 2.1f)};
    // The offset is added to the brain's position, not to this object's own, so shakes do not
    // accumulate from frame to frame.
    GetTransform().SetPosition(brain->Position() + offset);
}

void StrikeImpact::Flash(float t)
{
    Engine::SceneObject* flash = refs_.flash.Get();
    if (!flash || !refs_.flashMaterial) return;
    const bool on = t < look_.flashSeconds;
    if (flash->ActiveSelf() != on) flash->SetActive(on);
    if (!on) return;
    const float fade = 1.0f - t / look_.flashSeconds;
    refs_.flashMaterial->baseColor.a = look_.flashAlpha * fade * fade;
}

void StrikeImpact::Describe(nlohmann::json& out) const
{
    out["strikes"] = strikes_;
    out["playing"] = Playing();
}

} // namespace Code::Game::Parabola
