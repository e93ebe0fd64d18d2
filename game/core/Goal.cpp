/*
 * Keeps a goal's special flag and its particle effect in step. The flag is stored before the
 * effect is looked up, so a goal without an effect can still be special.
 */
#include "game/core/Goal.h"

#include <nlohmann/json.hpp>

#include "engine/render/ParticleSystem.h"

namespace Code::Game {

void Goal::SetHasSpecialCurrency(bool value)
{
    hasSpecialCurrency_ = value;
    Engine::ParticleSystem* effect = particles.Get();
    if (!effect) return;
    if (value)
        effect->Play(true);
    else
        effect->Stop(true, Engine::ParticleStop::StopEmittingAndClear);
}

void Goal::OnStart()
{
    if (hasSpecialCurrency_) return;
    if (Engine::ParticleSystem* effect = particles.Get()) effect->Stop(true, Engine::ParticleStop::StopEmitting);
}

void Goal::Describe(nlohmann::json& out) const { out["HasSpecialCurrecny"] = hasSpecialCurrency_; }

} // namespace Code::Game
