#include "game/ui/MainMenuUIController.h"

namespace Code::Game::UI {

void MainMenuUIController::OnInitialize()
{
    BaseUIController::OnInitialize();
    Open(0.0f);
}

Engine::Routine MainMenuUIController::HandleScreenOpening() { return StandardOpening(); }

Engine::Routine MainMenuUIController::HandleScreenClosing() { return StandardClosing(); }

} // namespace Code::Game::UI
