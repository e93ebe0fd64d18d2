#pragma once
// The jolt of a PERFECT strike: when the ball leaves the foot after a PERFECT tap the view shakes a
// little (its position only, so where it looks keeps swinging smoothly) and a white flash over the
// view fades out. Lives on the real camera's object and runs after the camera brain has written
// the view. Late tick (stage 6b, scaled time).
#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Engine {
class CameraBrain;
struct Material;
} // namespace Engine

namespace Code::Game::TimedTap {
class TimedTapController;
}

namespace Code::Game::Parabola {

class Ball;

class StrikeImpact : public Engine::Component {
public:
    struct Look {
        float shakeSeconds = 0.35f;
        float shakeAmplitude = 0.09f; // scene units at the start of the shake
        float flashSeconds = 0.28f;
        float flashAlpha = 0.55f;
    };
    struct References {
        Engine::Handle<Ball> ball;
        Engine::Handle<TimedTap::TimedTapController> tap;
        Engine::Handle<Engine::CameraBrain> brain;
        Engine::Handle<Engine::SceneObject> flash; // a quad just in front of the camera
        std::shared_ptr<Engine::Material> flashMaterial;
    };
    void Assign(const References& references, Look look);
    bool Playing() const { return elapsed_ < look_.shakeSeconds || elapsed_ < look_.flashSeconds; }

    void OnStart() override;
    void OnLateUpdate() override;
    std::string_view TypeName() const override { return "StrikeImpact"; }
    void Describe(nlohmann::json& out) const override;

private:
    bool StruckPerfectly() const;
    void Shake(float t);
    void Flash(float t);

    References refs_;
    Look look_;
    bool wasKicked_ = false;
    float elapsed_ = 1e9f;
    int strikes_ = 0;
};

} // namespace Code::Game::Parabola
