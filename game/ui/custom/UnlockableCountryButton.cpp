/*
 * Offers one country per button and makes it the player's own once the popup confirms it. No
 * unlocked state is read or written: each click goes straight to OfferPurchase(), even for the
 * country already chosen, and the player data changes only in Unlock().
 */
#include "game/ui/custom/UnlockableCountryButton.h"

#include <nlohmann/json.hpp>

#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/core/Country.h"
#include "game/core/GameController.h"
#include "game/ui/custom/ItemPicture.h"

namespace Code::Game::UI {

void UnlockableCountryButton::Initialize(std::shared_ptr<Code::Game::Country> record,
                                         Code::Game::GameController* controller)
{
    RememberController(controller);
    // A null record leaves the picture, the label and the stored record as they were, and no
    // listener is added.
    if (!record) return;
    NameAfter("Country", record->Name);
    if (ItemPicture* picture = image.Get()) picture->Show(record->Texture);
    if (Engine::UI::TextLabel* label = name.Get()) label->SetText(record->Name);
    // Moved only after the lines above have read the parameter. From here on the parameter is
    // empty, so the listener below copies the member instead.
    c = std::move(record);
    Engine::Handle<Code::Game::GameController> owner(controller);
    if (Engine::UI::Button* b = button.Get())
        b->OnClick().AddListener([this, record = c, owner] {
            if (Code::Game::GameController* gc = owner.Get()) Click(record, *gc);
        });
}

void UnlockableCountryButton::Click(const std::shared_ptr<Code::Game::Country>& record,
                                    Code::Game::GameController& controller)
{
    OfferPurchase(record->Name, record->Texture, record->UseSoftCurrency, record->Cost, controller);
}

void UnlockableCountryButton::Unlock()
{
    if (!c) return;
    Code::Game::GameController& controller = Code::Game::GameController::Instance();
    controller.PlayerData.Country = c->CountryCode;
    controller.SavePlayerData();
}

bool UnlockableCountryButton::IsSelected() const
{
    const Code::Game::GameController* controller = Controller();
    return c && controller && controller->PlayerData.Country == c->CountryCode;
}

void UnlockableCountryButton::Describe(nlohmann::json& out) const
{
    out["Name"] = c ? c->Name : "";
    // The code is written as a number; -1 marks a button that has no record.
    out["CountryCode"] = c ? static_cast<int>(c->CountryCode) : -1;
}

} // namespace Code::Game::UI
