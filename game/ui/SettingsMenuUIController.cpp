#include "game/ui/SettingsMenuUIController.h"

namespace Code::Game::UI {

void SettingsMenuUIController::OnInitialize()
{
    BaseUIController::OnInitialize();
    Close(0.0f);
    CloseAnimTime = 1.5f;
}

Engine::Routine SettingsMenuUIController::HandleScreenOpening() { return StandardOpening(); }

Engine::Routine SettingsMenuUIController::HandleScreenClosing() { return StandardClosing(); }

} // namespace Code::Game::UI
