/*
 * Copies a player's profile onto the card's labels and pictures, and reports what the card shows
 * at the moment. Name and statistics come from the data passed in, while the country records come
 * from the GameController instance and the chosen background from the registered CosmeticUnlocks.
 * Labels and pictures that are not set are skipped.
 */
#include "game/ui/custom/Playercard.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/render/Texture.h"
#include "engine/ui/TextLabel.h"
#include "game/core/Country.h"
#include "game/core/GameController.h"
#include "game/core/PlayerData.h"
#include "game/core/PlayercardBackground.h"
#include "game/ui/custom/CosmeticUnlocks.h"
#include "game/ui/custom/ItemPicture.h"

namespace Code::Game::UI {

namespace {

void Write(const Engine::Handle<Engine::UI::TextLabel>& label, std::string text)
{
    if (Engine::UI::TextLabel* l = label.Get()) l->SetText(std::move(text));
}

} // namespace

void Playercard::UpdatePlayerCard(const Code::Game::PlayerData& data)
{
    Write(PlayerName, data.Name);
    Write(PlayerLevel, std::to_string(data.Statistics.Level));
    Write(TopDistance, std::to_string(data.Statistics.TopDistance));
    Write(TopHeight, std::to_string(data.Statistics.TopHeight));
    Write(TopSpeed, std::to_string(data.Statistics.TopSpeed));
    Write(Goals, std::to_string(data.Statistics.Accuracy));

    const Code::Game::GameController* controller = &Code::Game::GameController::Instance();
    // A matching record without a texture empties the flag, because ItemPicture takes null as
    // nothing to show.
    if (ItemPicture* flag = Country.Get())
        for (const std::shared_ptr<Code::Game::Country>& record : controller->Countries)
            if (record && record->CountryCode == data.Country) flag->Show(record->Texture);

    ItemPicture* background = Background.Get();
    const CosmeticUnlocks* unlocks = CosmeticUnlocks::Registered();
    // Without registered unlocks the card keeps the background it already has.
    if (!background || !unlocks) return;
    // The texture pointers are compared, so a redraw that did not change the choice leaves the
    // picture alone.
    if (std::shared_ptr<Code::Game::PlayercardBackground> shown = unlocks->ShownBackground(*controller))
        if (shown->Texture != background->Shown()) background->Show(shown->Texture);
}

void Playercard::Describe(nlohmann::json& out) const
{
    // Values are read back from the labels, not from the profile, so this reports what is
    // displayed; a missing label gives an empty string.
    auto text = [](const Engine::Handle<Engine::UI::TextLabel>& label) {
        const Engine::UI::TextLabel* l = label.Get();
        return l ? l->Text() : std::string();
    };
    out["PlayerName"] = text(PlayerName);
    out["PlayerLevel"] = text(PlayerLevel);
    out["TopDistance"] = text(TopDistance);
    out["TopHeight"] = text(TopHeight);
    out["TopSpeed"] = text(TopSpeed);
    out["Goals"] = text(Goals);
    const ItemPicture* flag = Country.Get();
    out["Country"] = flag && flag->Shown() ? flag->Shown()->Name() : "";
    const ItemPicture* background = Background.Get();
    out["Background"] = background && background->Shown() ? background->Shown()->Name() : "";
}

} // namespace Code::Game::UI
