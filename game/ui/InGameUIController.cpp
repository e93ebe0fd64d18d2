#include "game/ui/InGameUIController.h"

namespace Code::Game::UI {

void InGameUIController::OnInitialize()
{
    BaseUIController::OnInitialize();
}

Engine::Routine InGameUIController::HandleScreenOpening() { return StandardOpening(); }

Engine::Routine InGameUIController::HandleScreenClosing() { return StandardClosing(); }

} // namespace Code::Game::UI
