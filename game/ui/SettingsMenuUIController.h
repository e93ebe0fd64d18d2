#pragma once
// The settings overlay: music, sound effects, haptics, pause.
// Framework screen for now: standard transitions and its starting state (closed; its closing waits 1.5 s); the
// screen's owner adds its content, buttons and own transition steps.
#include <string_view>

#include "game/base/BaseUIController.h"

namespace Code::Game::UI {

class SettingsMenuUIController : public Base::BaseUIController {
public:
    std::string_view TypeName() const override { return "SettingsMenuUIController"; }

protected:
    void OnInitialize() override;
    Engine::Routine HandleScreenOpening() override;
    Engine::Routine HandleScreenClosing() override;
};

} // namespace Code::Game::UI
