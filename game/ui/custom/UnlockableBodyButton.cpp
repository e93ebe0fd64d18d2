/*
 * Binds one body record to a priced button and turns its clicks into either a purchase offer or a
 * change of both footballer models. Initialize() has to run first, as it stores the record and
 * adds the listener. A click on an unlocked body and a paid Unlock() meet in Wear(), which updates
 * the player data before the save that follows.
 */
#include "game/ui/custom/UnlockableBodyButton.h"

#include <nlohmann/json.hpp>

#include "game/core/Face.h"
#include "game/core/GameController.h"
#include "game/ui/custom/CosmeticUnlocks.h"
#include "game/character/ModelVariants.h"

namespace Code::Game::UI {

void UnlockableBodyButton::Initialize(std::shared_ptr<Code::Game::Face> record, Code::Game::GameController* controller)
{
    RememberController(controller);
    face = std::move(record);
    if (!face) return;
    NameAfter("Body", face->ID);
    Fill({face->Name, face->Texture, face->UseSoftCurrency, face->Cost});
    if (face->Unlocked) ShowUnlockedLook();
    // The handle is asked at each click, so a click does nothing once it gives null; the captured
    // shared pointer keeps the record alive as long as the listener.
    Engine::Handle<Code::Game::GameController> owner(controller);
    ListenForClicks([this, record = face, owner] {
        if (Code::Game::GameController* c = owner.Get()) Click(record, *c);
    });
}

void UnlockableBodyButton::Click(const std::shared_ptr<Code::Game::Face>& record,
                                 Code::Game::GameController& controller)
{
    if (OfferPurchaseIfLocked(*record, controller)) return;
    Wear(*record, controller);
    controller.SavePlayerData();
}

void UnlockableBodyButton::Wear(const Code::Game::Face& record, Code::Game::GameController& controller)
{
    // One model accepting the body is enough to store its ID; if neither does, the earlier
    // selection stays.
    for (Engine::SceneObject* model : {controller.PlayerModel.Get(), controller.PlayerCardPlayerModel.Get()})
        if (Character::ModelVariants::Show(model, Character::ModelVariants::kBodyLayer, record.ID))
            controller.PlayerData.SelectedBodyID = record.ID;
}

void UnlockableBodyButton::Unlock()
{
    if (!face) return;
    // Read before the flag is set, so a repeated call wears the body and saves again but records
    // no second purchase.
    const bool bought = !face->Unlocked;
    face->Unlocked = true;
    ShowUnlockedLook();
    Code::Game::GameController& controller = Code::Game::GameController::Instance();
    Wear(*face, controller);
    if (bought) CosmeticUnlocks::Instance().UnlockBody(face->ID);
    controller.SavePlayerData();
}

bool UnlockableBodyButton::IsSelected() const
{
    const Code::Game::GameController* controller = Controller();
    return face && controller && controller->PlayerData.SelectedBodyID == face->ID;
}

void UnlockableBodyButton::Describe(nlohmann::json& out) const
{
    out["ID"] = face ? face->ID : "";
    out["Unlocked"] = face && face->Unlocked;
}

} // namespace Code::Game::UI
