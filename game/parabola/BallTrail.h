#pragma once
// The streak the ball draws through the air: a world-space particle emitter on the ball that runs
// from the strike until the first ground contact (or the end of the run) while the ball is higher
// than `minHeight`. Frame tick (stage 4, scaled time).
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Engine {
class ParticleSystem;
}

namespace Code::Game::Parabola {

class Ball;

class BallTrail : public Engine::Component {
public:
    void Assign(Engine::Handle<Ball> ball, Engine::Handle<Engine::ParticleSystem> emitter, float minHeight);
    bool Emitting() const { return emitting_; }

    void OnUpdate() override;
    std::string_view TypeName() const override { return "BallTrail"; }
    void Describe(nlohmann::json& out) const override;

private:
    Engine::Handle<Ball> ball_;
    Engine::Handle<Engine::ParticleSystem> emitter_;
    float minHeight_ = 0.6f;
    bool emitting_ = false;
};

} // namespace Code::Game::Parabola
