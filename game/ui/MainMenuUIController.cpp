/*
 * Wires the main menu's buttons to the kick and to the other screens, then opens the menu as the
 * last step of its initialisation. The customisation and card buttons close this menu before
 * opening their own, while Settings leaves it open underneath. The other menus are looked up
 * through GameController at the moment of the click, so none of them has to exist when the
 * listeners are added.
 */
#include "game/ui/MainMenuUIController.h"

#include "engine/ui/Button.h"
#include "game/core/GameController.h"
#include "game/ui/custom/CharacterMenuUIController.h"
#include "game/ui/custom/FootballMenuUIController.h"
#include "game/ui/custom/PlayercardMenuUIController.h"
#include "game/camera/CameraController.h"
#include "game/timedtap/TimedTapController.h"
#include "game/ui/SettingsMenuUIController.h"
#include "game/ui/UpgradeButton.h"

namespace Code::Game::UI {

void MainMenuUIController::OnInitialize()
{
    BaseUIController::OnInitialize();
    if (UpgradeButton* button = buyPower.Get()) button->Initialize();
    if (UpgradeButton* button = buyBounce.Get()) button->Initialize();
    // Skips a button the scene does not have, so a menu with fewer buttons still initialises. The
    // handlers capture this, so the controller must live as long as the buttons can be clicked.
    auto listen = [](const Engine::Handle<Engine::UI::Button>& button, auto handler) {
        if (Engine::UI::Button* b = button.Get()) b->OnClick().AddListener(handler);
    };
    listen(perfectTapBtn, [this] { Tap(); });
    if (Engine::UI::Button* button = perfectTapBtn.Get())
        button->AddKeyRole(Engine::UI::KeyRole::Primary); // Space, pad A
    listen(clothing, [this] { OpenCharacterMenu(); });
    listen(football, [this] { OpenFootballMenu(); });
    listen(playerCard, [this] { OpenPlayercardMenu(); });
    listen(Settings, [this] { OpenSettings(); });
    // Comes last, so the upgrade buttons are initialised and the listeners attached before the
    // menu is opened.
    Open(0.0f);
}

Engine::Routine MainMenuUIController::HandleScreenOpening() { return StandardOpening(); }

Engine::Routine MainMenuUIController::HandleScreenClosing() { return StandardClosing(); }

void MainMenuUIController::Tap() { TimedTap::TimedTapController::Instance().PerformTap(); }

void MainMenuUIController::OpenCharacterMenu()
{
    // The camera starts turning before the menu closes, and kCustomisationMenuDelay holds the next
    // menu back for 1 second meanwhile.
    Camera::CameraController::Instance().SetClothingCamera();
    Close(0.0f);
    Code::Game::GameController* controller = GameController.Get();
    if (auto* menu = controller ? controller->characterMenuUIController.Get() : nullptr)
        menu->Open(kCustomisationMenuDelay);
}

void MainMenuUIController::OpenFootballMenu()
{
    Camera::CameraController::Instance().SetFootballCamera();
    Close(0.0f);
    Code::Game::GameController* controller = GameController.Get();
    if (auto* menu = controller ? controller->FootballMenuUIController.Get() : nullptr)
        menu->Open(kCustomisationMenuDelay);
}

void MainMenuUIController::OpenPlayercardMenu()
{
    Close(0.0f);
    Code::Game::GameController* controller = GameController.Get();
    // No camera view changes here, so the card menu opens with delay 0, unlike the two
    // customisation menus.
    if (auto* menu = controller ? controller->PlayercardMenuUIController.Get() : nullptr) menu->Open(0.0f);
}

void MainMenuUIController::OpenSettings()
{
    Code::Game::GameController* controller = GameController.Get();
    if (auto* settings = controller ? controller->SettingsMenuUIController.Get() : nullptr) settings->Open(0.0f);
}

} // namespace Code::Game::UI
