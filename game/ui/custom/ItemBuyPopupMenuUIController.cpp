/*
 * Runs a single confirmation dialog that is reshaped for whichever item button asks for it.
 * Initialize fills in picture, texts and price, binds the confirm button to that one request and
 * opens the dialog. Confirm then checks the balance, unlocks the item through its button and takes
 * the price; a country skips the money part. Opening and closing each build a tween sequence over
 * the dim and the dialog, and both go through PlayTransition so that only the latest one runs.
 */
#include "game/ui/custom/ItemBuyPopupMenuUIController.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Wait.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiTweens.h"
#include "game/core/GameController.h"
#include "game/ui/custom/ItemPicture.h"
#include "game/ui/custom/UnlockableButton.h"

namespace Code::Game::UI {

namespace {

constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};

void SetActive(const Engine::Handle<Engine::UI::RectTransform>& rect, bool active)
{
    // Switches the whole scene object, so everything below the rectangle appears or disappears
    // with it.
    if (Engine::UI::RectTransform* r = rect.Get()) r->Object().SetActive(active);
}

} // namespace

std::string ItemBuyPopupMenuUIController::CountryQuestion(const std::string& country)
{
    return "Are you sure you want to set " + country + " as your home country?";
}

void ItemBuyPopupMenuUIController::OnInitialize()
{
    BaseUIController::OnInitialize();
    Close(0.0f);
    // Cancelling only closes the dialog: nothing is unlocked and no currency is taken.
    if (Engine::UI::Button* cancel = cancelButton.Get()) cancel->OnClick().AddListener([this] { Close(0.0f); });
    if (Engine::UI::Button* cancel = cancelButton.Get()) cancel->AddKeyRole(Engine::UI::KeyRole::Cancel);
}

void ItemBuyPopupMenuUIController::Initialize(const std::string& itemTitle, std::shared_ptr<Engine::Texture> tex,
                                              bool useSoftCurrency, std::int32_t currencyAmount,
                                              UnlockableButton& unlockable)
{
    // Bundles the request so the click handler can keep its own copy; the arguments of this call
    // are gone by the time the player confirms.
    const PurchaseContext context{&unlockable, unlockable.UnlockableType, useSoftCurrency, currencyAmount};
    ShapePicture(context.type);
    if (Engine::UI::TextLabel* label = title.Get()) label->SetText(itemTitle);
    if (ItemPicture* picture = image.Get()) picture->Show(std::move(tex));
    if (context.type == EUnlockable::COUNTRY) {
        ShowQuestion(itemTitle);
    } else {
        // The dialog is reused, so whatever a previous country question changed has to be undone
        // here: its text hidden, the caption back to "Buy" and a price shown.
        SetActive(selectCountryTextContainer, false);
        SetConfirmCaption("Buy");
        ShowPrice(useSoftCurrency, currencyAmount);
    }
    if (Engine::UI::Button* buy = buyButton.Get()) {
        // The confirm button is shared by all items. Without this, the handlers of items shown
        // earlier would also fire and one click could buy several things.
        buy->OnClick().RemoveAllListeners();
        buy->OnClick().AddListener([this, context] { Confirm(context); });
    }
    Open(0.0f);
}

void ItemBuyPopupMenuUIController::ShapePicture(EUnlockable type)
{
    ItemPicture* picture = image.Get();
    if (!picture || type == EUnlockable::COUNTRY) return;
    auto& rect = Engine::UI::RectTransform::Of(picture->Object());
    // Both branches set size and position because the same picture is reused: after a player card
    // at 300 by 425 and y 74, a face has to bring it back to 300 by 300 at the centre offset 0.
    if (type == EUnlockable::PLAYERCARD) {
        rect.SetSizeDelta({300.0f, 425.0f});
        rect.SetAnchoredPosition({0.0f, 74.0f});
    } else {
        rect.SetSizeDelta({300.0f, 300.0f});
        rect.SetAnchoredPosition({0.0f, 0.0f});
    }
}

void ItemBuyPopupMenuUIController::ShowQuestion(const std::string& itemTitle)
{
    if (Engine::UI::RectTransform* container = selectCountryTextContainer.Get()) {
        container->Object().SetActive(true);
        // The label is looked up below the container, so the question's text object needs no
        // handle of its own.
        if (auto* label = container->Object().GetComponentInChildren<Engine::UI::TextLabel>(true))
            label->SetText(CountryQuestion(itemTitle));
    }
    SetConfirmCaption("Set");
    // Setting a country costs nothing, so both price displays are hidden; ShowPrice turns one of
    // them on again for the next item that is sold.
    SetActive(softCurrencyContainer, false);
    SetActive(hardCurrencyCOntainer, false);
}

void ItemBuyPopupMenuUIController::ShowPrice(bool useSoftCurrency, std::int32_t amount)
{
    // The two flags are opposites, so exactly one currency is displayed, and the amount goes to
    // the label of that same currency.
    SetActive(softCurrencyContainer, useSoftCurrency);
    SetActive(hardCurrencyCOntainer, !useSoftCurrency);
    const Engine::Handle<Engine::UI::TextLabel>& label = useSoftCurrency ? softCurrency : hardCurrency;
    if (Engine::UI::TextLabel* text = label.Get()) text->SetText(std::to_string(amount));
}

void ItemBuyPopupMenuUIController::SetConfirmCaption(const char* caption)
{
    if (Engine::UI::Button* buy = buyButton.Get())
        if (Engine::UI::TextLabel* label = buy->Label()) label->SetText(caption);
}

void ItemBuyPopupMenuUIController::Confirm(const PurchaseContext& context)
{
    // The button may have been destroyed while the dialog was open, so the handle is resolved at
    // the click rather than when the dialog was filled.
    UnlockableButton* unlockable = context.unlockable.Get();
    if (!unlockable) {
        Engine::Log::Warning("Purchase popup: the item's button is gone; nothing is bought");
        Close(0.0f);
        return;
    }
    if (context.type != EUnlockable::COUNTRY) {
        Code::Game::GameController& controller = Code::Game::GameController::Instance();
        const PlayerInventory& inventory = controller.PlayerData.Inventory;
        // Read at the click, so currency earned or spent since the dialog opened counts.
        const std::int32_t balance = context.useSoftCurrency ? inventory.SoftCurrency : inventory.HardCurrency;
        // An exact match is enough: a balance of 300 buys an item costing 300, while 299 flashes
        // the price and leaves the dialog open with nothing unlocked or taken.
        if (balance < context.currencyAmount) {
            StartRoutine(FlashCurrency(context.useSoftCurrency ? softCurrency : hardCurrency));
            return;
        }
        unlockable->Unlock();
        if (context.useSoftCurrency)
            controller.SubtractSoftCurrency(context.currencyAmount);
        else
            controller.SubtractHardCurrency(context.currencyAmount);
    } else {
        unlockable->Unlock();
    }
    Close(0.0f);
}

// The handle is taken by value so that the routine owns its copy across the waits, and it is
// resolved again after each one because the label may vanish meanwhile. Each blink is white then
// red, lasting two half periods.
Engine::Routine ItemBuyPopupMenuUIController::FlashCurrency(Engine::Handle<Engine::UI::TextLabel> text)
{
    for (int i = 0; i < kFlashBlinks; ++i) {
        if (Engine::UI::TextLabel* label = text.Get()) label->SetColor(kWhite);
        co_await Engine::Wait::Seconds(kFlashHalfPeriod);
        if (Engine::UI::TextLabel* label = text.Get()) label->SetColor(kRed);
        co_await Engine::Wait::Seconds(kFlashHalfPeriod);
    }
    // The loop ends on red, so the normal colour has to be restored here.
    if (Engine::UI::TextLabel* label = text.Get()) label->SetColor(kWhite);
}

void ItemBuyPopupMenuUIController::PlayTransition(Engine::Sequence sequence)
{
    // Opening and closing animate the same dialog and dim. Stopping the earlier sequence first
    // keeps a quick close after an open from having two tweens pull the dialog in opposite
    // directions.
    transition_.Kill();
    transition_ = sequence;
}

Engine::Routine ItemBuyPopupMenuUIController::HandleScreenOpening()
{
    co_await Engine::Wait::Seconds(OpenAnimTime);
    // The panel group is switched on before the tweens are built, so the dim and the dialog are
    // already showing as they animate.
    SetPanelGroupActive(true);
    Engine::Sequence sequence = Engine::TweenSystem::Of(GetScene()).CreateSequence();
    // The dim is appended before the dialog, and closing uses the reverse order. A missing image
    // or dialog just leaves its step out.
    if (Engine::UI::Image* dim = fadeBG.Get()) sequence.Append(Engine::UI::UiTweens::Fade(*dim, kDimAlpha, 0.5f));
    if (Engine::UI::RectTransform* dialog = popupHolder.Get())
        sequence.Append(Engine::UI::UiTweens::LocalMoveY(*dialog, 0.0f, 1.0f));
    PlayTransition(sequence);
}

Engine::Routine ItemBuyPopupMenuUIController::HandleScreenClosing()
{
    Engine::Sequence sequence = Engine::TweenSystem::Of(GetScene()).CreateSequence();
    if (Engine::UI::RectTransform* dialog = popupHolder.Get())
        sequence.Append(Engine::UI::UiTweens::LocalMoveY(*dialog, kDialogOffscreenY, 1.0f));
    if (Engine::UI::Image* dim = fadeBG.Get()) sequence.Append(Engine::UI::UiTweens::Fade(*dim, 0.0f, 0.5f));
    // Started before the wait, so the dialog moves away while the panel group is still active. The
    // routine waits for CloseAnimTime, not for the sequence, so that time decides when the screen
    // vanishes.
    PlayTransition(sequence);
    co_await Engine::Wait::Seconds(CloseAnimTime);
    SetPanelGroupActive(false);
}

void ItemBuyPopupMenuUIController::Describe(nlohmann::json& out) const
{
    BaseUIController::Describe(out);
    if (const Engine::UI::TextLabel* label = title.Get()) out["title"] = label->Text();
}

} // namespace Code::Game::UI
