#pragma once
// The main menu: the screen between runs and the start of every run.
// Framework screen for now: standard transitions and its starting state (the game starts on the main menu); the
// screen's owner adds its content, buttons and own transition steps.
#include <string_view>

#include "game/base/BaseUIController.h"

namespace Code::Game::UI {

class MainMenuUIController : public Base::BaseUIController {
public:
    std::string_view TypeName() const override { return "MainMenuUIController"; }

protected:
    void OnInitialize() override;
    Engine::Routine HandleScreenOpening() override;
    Engine::Routine HandleScreenClosing() override;
};

} // namespace Code::Game::UI
