/*
 * Connects a card background record to its button and leaves both the purchase and the choice to
 * CosmeticUnlocks instead of writing the player data here. A click on an unlocked background and a
 * fresh purchase both end in Choose(), which selects by name and then refreshes the player cards.
 */
#include "game/ui/custom/UnlockableCardBGButton.h"

#include <nlohmann/json.hpp>

#include "game/core/GameController.h"
#include "game/core/PlayercardBackground.h"
#include "game/ui/custom/CosmeticUnlocks.h"

namespace Code::Game::UI {

void UnlockableCardBGButton::Initialize(std::shared_ptr<Code::Game::PlayercardBackground> record,
                                        Code::Game::GameController* controller)
{
    RememberController(controller);
    bg = std::move(record);
    if (!bg) return;
    NameAfter("Background", bg->Name);
    Fill({bg->Name, bg->Texture, bg->UseSoftCurrency, bg->Cost});
    if (bg->Unlocked) Unlock();
    Engine::Handle<Code::Game::GameController> owner(controller);
    ListenForClicks([this, record = bg, owner] {
        if (Code::Game::GameController* c = owner.Get()) Click(record, *c);
    });
}

void UnlockableCardBGButton::Click(const std::shared_ptr<Code::Game::PlayercardBackground>& record,
                                   Code::Game::GameController& controller)
{
    if (OfferPurchaseIfLocked(*record, controller)) return;
    Choose(*record, controller);
}

void UnlockableCardBGButton::Choose(const Code::Game::PlayercardBackground& record,
                                    Code::Game::GameController& controller)
{
    // Selected before the cards are updated, so that the update can already see the new choice.
    CosmeticUnlocks::Instance().SelectBackground(record.Name);
    controller.UpdatePlayerCards();
}

void UnlockableCardBGButton::Unlock()
{
    if (!bg) return;
    // Taken before the flag changes. A locked record gives true, and the purchase is recorded and
    // chosen; an unlocked one gives false, and the method returns after the look, so building the
    // carousel does not disturb the current choice.
    const bool bought = !bg->Unlocked;
    bg->Unlocked = true;
    ShowUnlockedLook();
    if (!bought) return;
    CosmeticUnlocks::Instance().UnlockBackground(bg->Name);
    Choose(*bg, Code::Game::GameController::Instance());
}

bool UnlockableCardBGButton::IsSelected() const
{
    const Code::Game::GameController* controller = Controller();
    const CosmeticUnlocks* unlocks = CosmeticUnlocks::Registered();
    // Compares records by identity, not by name: the mark shows when the background in use for
    // this controller is the very record held here. Registered() may give null, and then the item
    // counts as not selected.
    return bg && controller && unlocks && unlocks->ShownBackground(*controller) == bg;
}

void UnlockableCardBGButton::Describe(nlohmann::json& out) const
{
    out["Name"] = bg ? bg->Name : "";
    out["Unlocked"] = bg && bg->Unlocked;
}

} // namespace Code::Game::UI
