/*
 * Keeps a popup screen closed from initialisation and hands its opening and closing to the base
 * class's standard routines.
 */
#include "game/custom/ItemBuyPopupMenuUIController.h"

namespace Code::Game::UI {

void ItemBuyPopupMenuUIController::OnInitialize()
{
    BaseUIController::OnInitialize();
    Close(0.0f);
}

Engine::Routine ItemBuyPopupMenuUIController::HandleScreenOpening() { return StandardOpening(); }

Engine::Routine ItemBuyPopupMenuUIController::HandleScreenClosing() { return StandardClosing(); }

} // namespace Code::Game::UI
