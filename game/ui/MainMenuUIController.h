#pragma once
// The main menu: the screen between runs and the start of every run. The game starts on it and
// GameController::Reset brings it back after each run.
//
// Buttons: the tap button is the kick (TimedTapController::PerformTap; a tap during a kick is
// ignored there); the clothing and football buttons turn the camera to their views at once, close
// this menu and open their menus one second later; the player-card button swaps to the card menu
// at once; Settings opens the overlay over this menu. The two upgrade buttons are initialised
// with the menu.
#include <string_view>

#include "engine/core/Handle.h"
#include "game/base/BaseUIController.h"

namespace Engine::UI {
class Button;
}

namespace Code::Game::UI {

class UpgradeButton;

class MainMenuUIController : public Base::BaseUIController {
public:
    static constexpr float kCustomisationMenuDelay = 1.0f;

    Engine::Handle<Engine::UI::Button> perfectTapBtn;
    Engine::Handle<Engine::UI::Button> clothing;
    Engine::Handle<Engine::UI::Button> football;
    Engine::Handle<Engine::UI::Button> playerCard;
    Engine::Handle<Engine::UI::Button> Settings;
    Engine::Handle<UpgradeButton> buyPower;
    Engine::Handle<UpgradeButton> buyBounce;

    std::string_view TypeName() const override { return "MainMenuUIController"; }

protected:
    void OnInitialize() override;
    Engine::Routine HandleScreenOpening() override;
    Engine::Routine HandleScreenClosing() override;

private:
    void Tap();
    void OpenCharacterMenu();
    void OpenFootballMenu();
    void OpenPlayercardMenu();
    void OpenSettings();
};

} // namespace Code::Game::UI
