/*
 * Links a kit record to its button, both footballer models and the player data. A click on an
 * unlocked kit and a purchase share Wear(); the click then saves through SavePlayerData(), while
 * the purchase ends in UnlockClothing() with the record's slot index.
 */
#include "game/ui/custom/UnlockableClothingButton.h"

#include <nlohmann/json.hpp>

#include "game/core/Clothing.h"
#include "game/core/GameController.h"
#include "game/character/ModelVariants.h"

namespace Code::Game::UI {

void UnlockableClothingButton::Initialize(std::shared_ptr<Code::Game::Clothing> record,
                                          Code::Game::GameController* controller)
{
    RememberController(controller);
    clothing = std::move(record);
    if (!clothing) return;
    NameAfter("Kit", clothing->ID);
    Fill({clothing->Name, clothing->Texture, clothing->UseSoftCurrency, clothing->Cost});
    UpdateUnlockState();
    Engine::Handle<Code::Game::GameController> owner(controller);
    // The listener captures the same shared record that Unlock() changes, so the first click after
    // a purchase finds the kit unlocked and wears it without a new listener.
    ListenForClicks([this, record = clothing, owner] {
        if (Code::Game::GameController* c = owner.Get()) Click(record, *c);
    });
}

void UnlockableClothingButton::UpdateUnlockState()
{
    if (clothing && clothing->Unlocked) ShowUnlockedLook();
}

void UnlockableClothingButton::Click(const std::shared_ptr<Code::Game::Clothing>& record,
                                     Code::Game::GameController& controller)
{
    if (OfferPurchaseIfLocked(*record, controller)) return;
    Wear(*record, controller);
    controller.SavePlayerData();
}

void UnlockableClothingButton::Wear(const Code::Game::Clothing& record, Code::Game::GameController& controller)
{
    // The second model is tried whether or not the first accepted the kit. An ID that Show() finds
    // on neither leaves SelectedClothingID unchanged.
    for (Engine::SceneObject* model : {controller.PlayerModel.Get(), controller.PlayerCardPlayerModel.Get()})
        if (Character::ModelVariants::Show(model, Character::ModelVariants::kClothingLayer, record.ID))
            controller.PlayerData.SelectedClothingID = record.ID;
}

void UnlockableClothingButton::Unlock()
{
    if (!clothing) return;
    clothing->Unlocked = true;
    ShowUnlockedLook();
    Code::Game::GameController& controller = Code::Game::GameController::Instance();
    // Worn before the slot is recorded, so the player data already names this kit when
    // UnlockClothing() runs.
    Wear(*clothing, controller);
    controller.UnlockClothing(clothing->UnlockedDataIndex);
}

bool UnlockableClothingButton::IsSelected() const
{
    const Code::Game::GameController* controller = Controller();
    // The match is by ID, the same value Wear() stores; a button without a record or controller is
    // never marked.
    return clothing && controller && controller->PlayerData.SelectedClothingID == clothing->ID;
}

void UnlockableClothingButton::Describe(nlohmann::json& out) const
{
    out["ID"] = clothing ? clothing->ID : "";
    out["Unlocked"] = clothing && clothing->Unlocked;
}

} // namespace Code::Game::UI
