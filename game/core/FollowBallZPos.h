#pragma once
// Keeps its object 50 units ahead of the ball along the field, at its own x and y (a look-at
// point for the field camera). Frame tick (stage 4).
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Code::Game {

class FollowBallZPos : public Engine::Component {
public:
    static constexpr float kAhead = 50.0f;

    // Set by the scene assembly.
    void AssignBall(Engine::SceneObject* followed) { ball = followed; }

    void OnUpdate() override;
    std::string_view TypeName() const override { return "FollowBallZPos"; }

private:
    Engine::Handle<Engine::SceneObject> ball;
};

} // namespace Code::Game
