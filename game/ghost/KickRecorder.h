#pragma once
// Records each kick on the ball: its path (a position every GhostPath::kStepsPerSample fixed
// steps from the kick's first fixed step) and what made it long (KickBreakdown). When the run has
// ended the path is offered to the ghost keeper and the breakdown stands for the game-over card
// until the next kick.
//
// The breakdown follows the ball step by step: down the field before the first ground contact is
// flight; after it, each step's travel is roll while the ball hardly moves up or down
// (|vertical speed| < kAirborneSpeed), else it counts for the last push it had (a ground bounce or
// a dune). The sideways travel adds up every step's left and right movement.
//
// Fixed tick (stage 2, before the physics step: the position is the last step's result); contacts
// arrive after the physics step. The path storage is reserved at creation: recording allocates
// nothing during a run.
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/ghost/GhostPath.h"
#include "game/ghost/KickBreakdown.h"

namespace Engine {
class RigidBody;
}

namespace Code::Game::Parabola {
class Ball;
}

namespace Code::Game::Ghost {

class KickRecorder : public Engine::Component {
public:
    static constexpr float kAirborneSpeed = 0.5f;

    void Assign(Engine::Handle<Parabola::Ball> ball, Engine::Handle<Engine::RigidBody> body);

    bool Recording() const { return recording_; }
    // The fixed time of the kick's first fixed step (the replay's zero); < 0 before any kick.
    double KickFixedTime() const { return kickFixedTime_; }
    // The last (or current) kick's path and breakdown.
    const GhostPath& Path() const { return path_; }
    const KickBreakdown& Breakdown() const { return breakdown_; }
    bool HasResult() const { return hasResult_; }

    void OnCreate() override;
    void OnFixedUpdate() override;
    void OnCollisionEnter(const Engine::Contact& contact) override;
    std::string_view TypeName() const override { return "KickRecorder"; }
    void Describe(nlohmann::json& out) const override;

private:
    enum class Push { Bounce, Dune };
    void Begin(const Parabola::Ball& ball, glm::vec3 at);
    void Follow(const Parabola::Ball& ball, glm::vec3 at);
    void Finish(const Parabola::Ball& ball, glm::vec3 at);
    float OwnBest(const Parabola::Ball& ball) const;

    Engine::Handle<Parabola::Ball> ball_;
    Engine::Handle<Engine::RigidBody> body_;
    GhostPath path_;
    KickBreakdown breakdown_;
    bool recording_ = false;
    bool hasResult_ = false;
    double kickFixedTime_ = -1.0;
    long steps_ = 0;
    bool landed_ = false;
    glm::vec3 last_{0.0f};
    Push lastPush_ = Push::Bounce;
};

} // namespace Code::Game::Ghost
