#include "game/ui/GameOverUIController.h"

namespace Code::Game::UI {

void GameOverUIController::OnInitialize()
{
    BaseUIController::OnInitialize();
    Close(0.0f);
}

Engine::Routine GameOverUIController::HandleScreenOpening() { return StandardOpening(); }

Engine::Routine GameOverUIController::HandleScreenClosing() { return StandardClosing(); }

} // namespace Code::Game::UI
