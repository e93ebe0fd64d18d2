#pragma once
// The in-game screen, shown while the ball is in play.
// Framework screen for now: standard transitions and its starting state (stays hidden until a kick opens it); the
// screen's owner adds its content, buttons and own transition steps.
#include <string_view>

#include "game/base/BaseUIController.h"

namespace Code::Game::UI {

class InGameUIController : public Base::BaseUIController {
public:
    std::string_view TypeName() const override { return "InGameUIController"; }

protected:
    void OnInitialize() override;
    Engine::Routine HandleScreenOpening() override;
    Engine::Routine HandleScreenClosing() override;
};

} // namespace Code::Game::UI
