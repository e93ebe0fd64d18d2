#pragma once
// A goal on the field: a trigger volume on the "Goal" layer that ends the run when the ball
// enters it, and a particle effect that marks it while it is special. A special goal pays hard
// currency with the run's reward (the ball pays it).
//
// First-frame hook: the particle effect is stopped (live particles fade out), unless the goal was
// already made special before its first frame (a segment streamed in during a kick is searched
// at once), so a special goal always shows its effect.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Engine {
class ParticleSystem;
}

namespace Code::Game {

class Goal : public Engine::Component {
public:
    // Set by the scene assembly.
    Engine::Handle<Engine::ParticleSystem> particles;

    bool HasSpecialCurrecny() const { return hasSpecialCurrency_; }
    // Special: the effect plays (with its children). Normal: it stops and its live particles are
    // cleared at once.
    void SetHasSpecialCurrency(bool value);

    void OnStart() override;

    std::string_view TypeName() const override { return "Goal"; }
    void Describe(nlohmann::json& out) const override;

private:
    bool hasSpecialCurrency_ = false;
};

} // namespace Code::Game
