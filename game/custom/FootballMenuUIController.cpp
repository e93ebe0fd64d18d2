/*
 * A menu screen that adds only its closed starting state; opening and closing run the base class's
 * standard routines.
 */
#include "game/custom/FootballMenuUIController.h"

namespace Code::Game::UI {

void FootballMenuUIController::OnInitialize()
{
    BaseUIController::OnInitialize();
    Close(0.0f);
}

Engine::Routine FootballMenuUIController::HandleScreenOpening() { return StandardOpening(); }

Engine::Routine FootballMenuUIController::HandleScreenClosing() { return StandardClosing(); }

} // namespace Code::Game::UI
