#pragma once
// The purchase popup of the customisation menus, an overlay over the current screen. A locked item
// button opens it to offer the item for its price ("Buy"); a country button opens it to ask
// whether the player wants that country as home country ("Set").
//
// Initialize fills it for one item, replaces the confirm button's handler with one for this
// purchase only, and opens it. Confirm: a country is set at once (nothing tested or charged);
// otherwise, with enough of the item's currency, the button's Unlock() runs first and the price is
// charged second (each saves), then the popup closes; with too little, the price blinks red seven
// times (0.15 s white, 0.15 s red, ending white) and the popup stays open. Cancel only closes.
// An item button that is gone by the time of the confirmation (its carousel was rebuilt) is
// neither unlocked nor charged; the popup closes.
//
// Opening: next frame shown, the dim background fades to 0.75 over 0.5 s, then the dialog slides
// to local y 0 over 1 s. Closing: the dialog slides up to local y 1000 over 1 s, then the
// background fades out over 0.5 s; the screen is hidden on the next frame.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/tween/Sequence.h"
#include "game/base/BaseUIController.h"
#include "game/ui/custom/EUnlockable.h"

namespace Engine {
class Texture;
}

namespace Engine::UI {
class Button;
class Image;
class RectTransform;
class TextLabel;
} // namespace Engine::UI

namespace Code::Game::UI {

class ItemPicture;
class UnlockableButton;

class ItemBuyPopupMenuUIController : public Base::BaseUIController {
public:
    static constexpr int kFlashBlinks = 7;
    static constexpr float kFlashHalfPeriod = 0.15f;
    static constexpr float kDialogOffscreenY = 1000.0f;
    static constexpr float kDimAlpha = 0.75f;

    // Set by the scene assembly.
    Engine::Handle<Engine::UI::Button> buyButton;
    Engine::Handle<Engine::UI::Button> cancelButton;
    Engine::Handle<Engine::UI::Image> fadeBG;
    Engine::Handle<Engine::UI::RectTransform> popupHolder;
    Engine::Handle<Engine::UI::TextLabel> title;
    Engine::Handle<ItemPicture> image;
    Engine::Handle<Engine::UI::RectTransform> softCurrencyContainer;
    Engine::Handle<Engine::UI::RectTransform> hardCurrencyCOntainer;
    Engine::Handle<Engine::UI::RectTransform> selectCountryTextContainer;
    Engine::Handle<Engine::UI::TextLabel> softCurrency;
    Engine::Handle<Engine::UI::TextLabel> hardCurrency;

    // The controller's initialisation (GameBehaviour) stays reachable beside the item's.
    using GameBehaviour::Initialize;
    // Fills the popup for one item and opens it (delay 0).
    void Initialize(const std::string& itemTitle, std::shared_ptr<Engine::Texture> tex, bool useSoftCurrency,
                    std::int32_t currencyAmount, UnlockableButton& unlockable);

    // The question asked for a country.
    static std::string CountryQuestion(const std::string& country);

    std::string_view TypeName() const override { return "ItemBuyPopupMenuUIController"; }
    void Describe(nlohmann::json& out) const override;

protected:
    void OnInitialize() override;
    Engine::Routine HandleScreenOpening() override;
    Engine::Routine HandleScreenClosing() override;

private:
    struct PurchaseContext {
        Engine::Handle<UnlockableButton> unlockable;
        EUnlockable type = EUnlockable::CLOTHING;
        bool useSoftCurrency = true;
        std::int32_t currencyAmount = 0;
    };

    void ShapePicture(EUnlockable type);
    void ShowQuestion(const std::string& itemTitle);
    void ShowPrice(bool useSoftCurrency, std::int32_t amount);
    void SetConfirmCaption(const char* caption);
    void Confirm(const PurchaseContext& context);
    Engine::Routine FlashCurrency(Engine::Handle<Engine::UI::TextLabel> text);
    void PlayTransition(Engine::Sequence sequence);

    Engine::Sequence transition_;
};

} // namespace Code::Game::UI
