#pragma once
// A soft dark disc on the ground right under the ball, so its height reads at a glance: it is
// largest and darkest when the ball touches the grass and shrinks and fades as the ball rises,
// gone above `fadeHeight`. The ground is found by a ray straight down (dunes included). Late tick
// (stage 6b, after the ball has moved this frame; scaled time).
#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Engine {
struct Material;
}

namespace Code::Game::Parabola {

class BallContactShadow : public Engine::Component {
public:
    struct Look {
        float size = 0.9f;        // diameter on the grass, ball resting
        float alpha = 0.55f;      // darkness, ball resting
        float fadeHeight = 30.0f; // gone from this height up
    };
    void Assign(Engine::Handle<Engine::SceneObject> ball, std::shared_ptr<Engine::Material> material, Look look);
    float Alpha() const { return alpha_; }

    void OnLateUpdate() override;
    std::string_view TypeName() const override { return "BallContactShadow"; }
    void Describe(nlohmann::json& out) const override;

private:
    float GroundUnder(glm::vec3 at) const;

    Engine::Handle<Engine::SceneObject> ball_;
    std::shared_ptr<Engine::Material> material_;
    Look look_;
    float alpha_ = 0.0f;
};

} // namespace Code::Game::Parabola
