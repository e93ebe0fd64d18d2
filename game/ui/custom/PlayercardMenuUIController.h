#pragma once
// The player-card menu: the big player card, and two carousels that slide up beneath it on
// demand: "Countries" (the home country, free of charge) and "Card Backgrounds" (browse, buy and
// choose). A share button captures the big card and hands it to the share sheet.
//
// A carousel request: if one is up, the scroll view first drops back over 1 s; then the carousel
// is rebuilt, the scroll view shown, and the card rises to anchored y -100 while the scroll view
// rises to -165, both over 1 s. The countries button is not interactable while its carousel is
// requested or up (until the backgrounds are requested or the menu is left through its back
// button).
//
// Opening: next frame the scroll view is hidden and the screen shown. Closing: hidden, then next
// frame card and scroll view jump back to their start places.
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/core/ObjectTemplate.h"
#include "game/base/BaseUIController.h"

namespace Engine::UI {
class Button;
class RectTransform;
class TextLabel;
} // namespace Engine::UI

namespace Code::Game::UI {

class ShareButton;

class PlayercardMenuUIController : public Base::BaseUIController {
public:
    static constexpr float kCardRaisedY = -100.0f;
    static constexpr float kScrollViewRaisedY = -165.0f;
    static constexpr float kSlideSeconds = 1.0f;

    // Set by the scene assembly.
    Engine::Handle<Engine::UI::Button> mainMenu;
    Engine::Handle<Engine::UI::Button> CountrySelect;
    Engine::Handle<Engine::UI::Button> PlayercardBGSelect;
    Engine::Handle<Engine::UI::Button> share;
    Engine::Handle<Engine::UI::Button> Settings;
    Engine::Handle<Engine::UI::RectTransform> playercardHolder;
    Engine::Handle<Engine::SceneObject> scrollViewContentHolder;
    Engine::Handle<Engine::UI::RectTransform> ScrollViewContainer;
    Engine::Handle<ShareButton> shareButton;
    Engine::ObjectTemplate countryButtonTemplate;
    Engine::ObjectTemplate cardButtonTemplate;
    Engine::Handle<Engine::UI::TextLabel> carousselTitle;

    float ScrollViewStartPos() const { return scrollViewStartPos; }
    float PlayercardStartPos() const { return playercardStartPos; }
    bool IsScrollviewContainerOpen() const { return ScrollviewContainerOpen; }

    std::string_view TypeName() const override { return "PlayercardMenuUIController"; }
    void Describe(nlohmann::json& out) const override;

protected:
    void OnInitialize() override;
    Engine::Routine HandleScreenOpening() override;
    Engine::Routine HandleScreenClosing() override;

private:
    enum class Carousel { Countries, Backgrounds };

    void RegisterHandlers();
    void BackToMain();
    void Share();
    void ShowCarousel(Carousel carousel);
    void OpenSettings();
    void SetCountrySelectInteractable(bool interactable);
    Engine::Routine AddCountries();
    Engine::Routine AddCardBackgrounds();
    Engine::Routine LowerIfOpen();
    void RaiseCarousel();
    void JumpBack();

    float scrollViewStartPos = 0.0f;
    float playercardStartPos = 0.0f;
    bool ScrollviewContainerOpen = false;
};

} // namespace Code::Game::UI
