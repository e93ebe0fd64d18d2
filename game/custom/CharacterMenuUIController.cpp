/*
 * Runs a menu screen that begins closed and uses the base class's standard routines for opening
 * and closing.
 */
#include "game/custom/CharacterMenuUIController.h"

namespace Code::Game::UI {

void CharacterMenuUIController::OnInitialize()
{
    BaseUIController::OnInitialize();
    Close(0.0f);
}

Engine::Routine CharacterMenuUIController::HandleScreenOpening() { return StandardOpening(); }

Engine::Routine CharacterMenuUIController::HandleScreenClosing() { return StandardClosing(); }

} // namespace Code::Game::UI
