/*
 * Runs the player-card menu: button handlers start routines that swap the content of one shared
 * scroll view and slide it and the card into place. A request goes through ShowCarousel to
 * AddCountries or AddCardBackgrounds, which wait for LowerIfOpen, rebuild the buttons and end in
 * RaiseCarousel. ScrollviewContainerOpen links these steps: it tells the next request whether
 * there is something to lower first. Closing the screen clears that flag and puts both parts back
 * at the places read in OnInitialize, so those must be known before the first closing finishes.
 */
#include "game/ui/custom/PlayercardMenuUIController.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Wait.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiTweens.h"
#include "game/core/Country.h"
#include "game/core/GameController.h"
#include "game/core/PlayercardBackground.h"
#include "game/ui/custom/ShareButton.h"
#include "game/ui/custom/UnlockableCardBGButton.h"
#include "game/ui/custom/UnlockableCountryButton.h"
#include "game/ui/MainMenuUIController.h"
#include "game/ui/SettingsMenuUIController.h"

namespace Code::Game::UI {

void PlayercardMenuUIController::OnInitialize()
{
    BaseUIController::OnInitialize();
    Close(0.0f);
    RegisterHandlers();
    // The start heights are read while card and scroll view still stand where the scene put them.
    // JumpBack and LowerIfOpen return to these values; left unread, they would be 0 and both parts
    // would end up in the wrong place.
    if (Engine::UI::RectTransform* container = ScrollViewContainer.Get())
        scrollViewStartPos = container->AnchoredPosition().y;
    if (Engine::UI::RectTransform* card = playercardHolder.Get()) playercardStartPos = card->AnchoredPosition().y;
}

void PlayercardMenuUIController::RegisterHandlers()
{
    auto listen = [](const Engine::Handle<Engine::UI::Button>& button, auto handler) {
        if (Engine::UI::Button* b = button.Get()) b->OnClick().AddListener(handler);
    };
    listen(mainMenu, [this] { BackToMain(); });
    if (Engine::UI::Button* button = mainMenu.Get()) button->AddKeyRole(Engine::UI::KeyRole::Cancel);
    listen(share, [this] { Share(); });
    listen(PlayercardBGSelect, [this] { ShowCarousel(Carousel::Backgrounds); });
    listen(CountrySelect, [this] { ShowCarousel(Carousel::Countries); });
    listen(Settings, [this] { OpenSettings(); });
}

void PlayercardMenuUIController::BackToMain()
{
    Close(0.0f);
    Code::Game::GameController* controller = GameController.Get();
    if (auto* menu = controller ? controller->MainMenuUIController.Get() : nullptr) menu->Open(0.0f);
    // Closing the screen does not touch this button, so it is enabled here; otherwise it would
    // still be disabled at the next visit after the countries were shown.
    SetCountrySelectInteractable(true);
}

void PlayercardMenuUIController::Share()
{
    // The routine is started on the share button, not on this menu, so it belongs to that
    // component.
    if (ShareButton* button = shareButton.Get()) button->StartRoutine(button->takeScreenShot());
}

void PlayercardMenuUIController::ShowCarousel(Carousel carousel)
{
    const bool countries = carousel == Carousel::Countries;
    if (Engine::UI::TextLabel* title = carousselTitle.Get())
        title->SetText(countries ? "Countries" : "Card Backgrounds");
    // The title changes at once, even while the previous carousel is still on its way down; the
    // new buttons appear only after that.
    StartRoutine(countries ? AddCountries() : AddCardBackgrounds());
    SetCountrySelectInteractable(!countries);
}

void PlayercardMenuUIController::OpenSettings()
{
    Code::Game::GameController* controller = GameController.Get();
    if (auto* settings = controller ? controller->SettingsMenuUIController.Get() : nullptr) settings->Open(0.0f);
}

void PlayercardMenuUIController::SetCountrySelectInteractable(bool interactable)
{
    if (Engine::UI::Button* button = CountrySelect.Get()) button->SetInteractable(interactable);
}

// Returns at once when nothing is up, so a first request has no delay. Otherwise it starts the
// slide and waits for the same length of time, because starting the tween does not hold up the
// routine. The flag falls only after that wait.
Engine::Routine PlayercardMenuUIController::LowerIfOpen()
{
    if (!ScrollviewContainerOpen) co_return;
    if (Engine::UI::RectTransform* container = ScrollViewContainer.Get())
        Engine::UI::UiTweens::AnchorPosY(*container, scrollViewStartPos, kSlideSeconds);
    co_await Engine::Wait::Seconds(kSlideSeconds);
    ScrollviewContainerOpen = false;
}

Engine::Routine PlayercardMenuUIController::AddCountries()
{
    // The buttons are replaced only once the scroll view is down, so the swap does not happen in
    // the raised carousel.
    co_await Engine::Wait::For(StartRoutine(LowerIfOpen()));
    ClearChildren(scrollViewContentHolder.Get());
    Code::Game::GameController* controller = GameController.Get();
    // With no controller or an empty template the loop is skipped, and the carousel still rises,
    // without buttons.
    if (controller && !countryButtonTemplate.IsEmpty()) {
        for (const std::shared_ptr<Code::Game::Country>& record : controller->Countries) {
            Engine::SceneObject& object = GetScene().Instantiate(countryButtonTemplate, scrollViewContentHolder.Get());
            // An instance without the expected component is logged and left in the holder, and the
            // loop goes on with the next record.
            if (auto* button = object.GetComponent<UnlockableCountryButton>())
                button->Initialize(record, controller);
            else
                Engine::Log::Error("Player-card menu: the country button template has no UnlockableCountryButton");
        }
    }
    RaiseCarousel();
}

Engine::Routine PlayercardMenuUIController::AddCardBackgrounds()
{
    // Keeps the same order as AddCountries: lower, clear, fill, raise. Both fill the same holder,
    // so clearing it also removes the other carousel's buttons.
    co_await Engine::Wait::For(StartRoutine(LowerIfOpen()));
    ClearChildren(scrollViewContentHolder.Get());
    Code::Game::GameController* controller = GameController.Get();
    if (controller && !cardButtonTemplate.IsEmpty()) {
        for (const std::shared_ptr<Code::Game::PlayercardBackground>& record : controller->PlayercardBackgrounds) {
            Engine::SceneObject& object = GetScene().Instantiate(cardButtonTemplate, scrollViewContentHolder.Get());
            if (auto* button = object.GetComponent<UnlockableCardBGButton>())
                button->Initialize(record, controller);
            else
                Engine::Log::Error(
                    "Player-card menu: the card background button template has no UnlockableCardBGButton");
        }
    }
    RaiseCarousel();
}

void PlayercardMenuUIController::RaiseCarousel()
{
    Engine::UI::RectTransform* container = ScrollViewContainer.Get();
    // HandleScreenOpening switched the container off, so it has to be active again before it
    // slides into view.
    if (container) container->Object().SetActive(true);
    if (Engine::UI::RectTransform* card = playercardHolder.Get())
        Engine::UI::UiTweens::AnchorPosY(*card, kCardRaisedY, kSlideSeconds);
    if (container) Engine::UI::UiTweens::AnchorPosY(*container, kScrollViewRaisedY, kSlideSeconds);
    // Set as the slide starts, not when it ends, so a request made during the rise also lowers the
    // view first.
    ScrollviewContainerOpen = true;
}

void PlayercardMenuUIController::JumpBack()
{
    Engine::TweenSystem& tweens = Engine::TweenSystem::Of(GetScene());
    if (Engine::UI::RectTransform* card = playercardHolder.Get()) {
        // A slide may still be running when the menu closes. Left alive, it would keep moving the
        // card towards -100 after the jump; the scroll view has the same problem with -165.
        tweens.KillTweensOf(card);
        Engine::UI::UiTweens::AnchorPosY(*card, playercardStartPos, 0.0f);
    }
    if (Engine::UI::RectTransform* container = ScrollViewContainer.Get()) {
        tweens.KillTweensOf(container);
        Engine::UI::UiTweens::AnchorPosY(*container, scrollViewStartPos, 0.0f);
    }
}

Engine::Routine PlayercardMenuUIController::HandleScreenOpening()
{
    co_await Engine::Wait::Seconds(OpenAnimTime);
    // Hidden until a carousel is asked for; RaiseCarousel switches it on again.
    if (Engine::UI::RectTransform* container = ScrollViewContainer.Get()) container->Object().SetActive(false);
    SetPanelGroupActive(true);
}

Engine::Routine PlayercardMenuUIController::HandleScreenClosing()
{
    // The panel is hidden before the wait and the jump, so the parts are not seen snapping back.
    SetPanelGroupActive(false);
    co_await Engine::Wait::Seconds(CloseAnimTime);
    // Cleared because JumpBack lowers the view without LowerIfOpen; if it stayed set, the next
    // request would wait a second for a slide that has nothing to do.
    ScrollviewContainerOpen = false;
    JumpBack();
}

void PlayercardMenuUIController::Describe(nlohmann::json& out) const
{
    out["ScrollviewContainerOpen"] = ScrollviewContainerOpen;
    if (const Engine::UI::TextLabel* title = carousselTitle.Get()) out["title"] = title->Text();
}

} // namespace Code::Game::UI
