#pragma once
// Keeps its object on the ball (Ball::Instance()). Frame tick (stage 4).
#include <string_view>

#include "engine/core/Component.h"

namespace Code::Game::Util {

class FollowPlayerDirectly : public Engine::Component {
public:
    void OnUpdate() override;
    std::string_view TypeName() const override { return "FollowPlayerDirectly"; }
};

} // namespace Code::Game::Util
