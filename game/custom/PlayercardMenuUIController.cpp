/*
 * A menu screen whose own code only closes it at initialisation; both transitions are the base
 * class's standard routines.
 */
#include "game/custom/PlayercardMenuUIController.h"

namespace Code::Game::UI {

void PlayercardMenuUIController::OnInitialize()
{
    BaseUIController::OnInitialize();
    Close(0.0f);
}

Engine::Routine PlayercardMenuUIController::HandleScreenOpening() { return StandardOpening(); }

Engine::Routine PlayercardMenuUIController::HandleScreenClosing() { return StandardClosing(); }

} // namespace Code::Game::UI
