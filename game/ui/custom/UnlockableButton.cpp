/*
 * Holds what the item buttons share: the link to the controller, the hand-over to the purchase
 * popup and the upkeep of the selected mark. A derived button passes its controller to
 * RememberController() before its IsSelected() can rely on Controller(). The late tick polls that
 * answer.
 */
#include "game/ui/custom/UnlockableButton.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/core/GameController.h"
#include "game/ui/custom/ItemBuyPopupMenuUIController.h"

namespace Code::Game::UI {

void UnlockableButton::ShowCurrency(bool useSoftCurrency)
{
    if (Engine::UI::Image* image = CurrencyImage.Get())
        image->SetSprite(useSoftCurrency ? SoftCurrencySpr : HardCurrencySpr);
}

void UnlockableButton::OfferPurchase(const std::string& itemName, const std::shared_ptr<Engine::Texture>& texture,
                                     bool useSoftCurrency, std::int32_t cost, Code::Game::GameController& controller)
{
    if (ItemBuyPopupMenuUIController* popup = controller.BuyItemPopupUICOntroller.Get())
        popup->Initialize(itemName, texture, useSoftCurrency, cost, *this);
}

Code::Game::GameController* UnlockableButton::Controller() const { return controller_.Get(); }

void UnlockableButton::RememberController(Code::Game::GameController* controller) { controller_ = controller; }

void UnlockableButton::NameAfter(std::string_view kind, const std::string& identity)
{
    Object().SetName(std::string(kind) + ":" + identity);
}

void UnlockableButton::OnLateUpdate()
{
    Engine::SceneObject* mark = selectedMark.Get();
    if (!mark) return;
    // The remembered state starts at -1, which equals neither 0 nor 1, so the first tick with a
    // mark always applies the answer: an unselected item goes from -1 to 0 and its mark is hidden,
    // whatever the template showed. Later ticks touch the object only on a change.
    const int shown = IsSelected() ? 1 : 0;
    if (shown == markShown_) return;
    markShown_ = shown;
    mark->SetActive(shown == 1);
}

} // namespace Code::Game::UI
