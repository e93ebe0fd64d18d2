#pragma once
// The ghost on the field: a translucent ball with a faint trail that flies the raced kick's path
// (GhostKeeper::Racing) from the same start as the player's kick, shown while the player's kick
// is under way and hidden otherwise.
//
// Late tick (stage 6b, scaled clock): the ghost stands where the raced path was at the fixed time
// of the player's last physics step, counted from the kick's first fixed step (KickRecorder), so
// both balls keep the same clock through slow motion and the fast-forwarded tail alike. Reads only
// storage reserved beforehand: nothing is allocated per frame.
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Engine {
class ParticleSystem;
}

namespace Code::Game::Ghost {

class KickRecorder;

class GhostBall : public Engine::Component {
public:
    void Assign(Engine::Handle<KickRecorder> recorder, Engine::Handle<Engine::SceneObject> visual,
                Engine::Handle<Engine::ParticleSystem> trail);

    bool Shown() const { return shown_; }
    glm::vec3 Position() const { return position_; }
    // Seconds of the raced path the ghost stands at.
    double PathSeconds() const { return seconds_; }

    void OnStart() override;
    void OnLateUpdate() override;
    std::string_view TypeName() const override { return "GhostBall"; }
    void Describe(nlohmann::json& out) const override;

private:
    void Show(bool shown);

    Engine::Handle<KickRecorder> recorder_;
    Engine::Handle<Engine::SceneObject> visual_;
    Engine::Handle<Engine::ParticleSystem> trail_;
    bool shown_ = false;
    glm::vec3 position_{0.0f};
    double seconds_ = 0.0;
};

} // namespace Code::Game::Ghost
