#pragma once
// The player-card menu: home country and card backgrounds.
// Framework screen for now: standard transitions and its starting state (closed); the
// screen's owner adds its content, buttons and own transition steps.
#include <string_view>

#include "game/base/BaseUIController.h"

namespace Code::Game::UI {

class PlayercardMenuUIController : public Base::BaseUIController {
public:
    std::string_view TypeName() const override { return "PlayercardMenuUIController"; }

protected:
    void OnInitialize() override;
    Engine::Routine HandleScreenOpening() override;
    Engine::Routine HandleScreenClosing() override;
};

} // namespace Code::Game::UI
