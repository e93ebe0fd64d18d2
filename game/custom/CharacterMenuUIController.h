#pragma once
// The character menu: clothing kits, bodies, back number and name.
// Framework screen for now: standard transitions and its starting state (closed); the
// screen's owner adds its content, buttons and own transition steps.
#include <string_view>

#include "game/base/BaseUIController.h"

namespace Code::Game::UI {

class CharacterMenuUIController : public Base::BaseUIController {
public:
    std::string_view TypeName() const override { return "CharacterMenuUIController"; }

protected:
    void OnInitialize() override;
    Engine::Routine HandleScreenOpening() override;
    Engine::Routine HandleScreenClosing() override;
};

} // namespace Code::Game::UI
