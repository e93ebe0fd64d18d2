#pragma once
// Base of the item buttons of the customisation menus: one catalogue item (a body, kit, ball, card
// background or country) in a carousel. A click on an unlocked item selects it at once; a click on
// a locked one opens the purchase popup, which calls Unlock() back exactly once when the player
// has paid (or, for a country, confirmed). A button never goes back to its locked look.
//
// Each object template carries its own UnlockableType (the popup shapes itself by it). The button
// does not own its record: the record is the catalogue's shared data, so an unlock shows on every
// button built from it later.
//
// Late tick (stage 6b): the optional selected mark follows whether the item is the one in use.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Sprite.h"
#include "game/ui/custom/EUnlockable.h"

namespace Engine {
class SceneObject;
class Texture;
} // namespace Engine

namespace Engine::UI {
class Image;
}

namespace Code::Game {
class GameController;
}

namespace Code::Game::UI {

class UnlockableButton : public Engine::Component {
public:
    // Set by the scene assembly on each template.
    Engine::Handle<Engine::UI::Image> CurrencyImage;
    Engine::UI::Sprite SoftCurrencySpr;
    Engine::UI::Sprite HardCurrencySpr;
    EUnlockable UnlockableType = EUnlockable::CLOTHING;
    // Shown while the item is the one worn, kicked or chosen (optional).
    Engine::Handle<Engine::SceneObject> selectedMark;

    // The popup's call back once the item is paid for (or the country confirmed).
    virtual void Unlock() = 0;
    // Whether the item is the one in use now.
    virtual bool IsSelected() const { return false; }

    void OnLateUpdate() override;

protected:
    // The currency symbol beside the price.
    void ShowCurrency(bool useSoftCurrency);
    // Names the button's object after its item ("Kit:clothing-2-Netherlands"), so scripts and
    // tests find it among its neighbours.
    void NameAfter(std::string_view kind, const std::string& identity);
    // A click on a locked item: the purchase popup opens with this item (nothing when the scene has
    // no popup).
    void OfferPurchase(const std::string& itemName, const std::shared_ptr<Engine::Texture>& texture,
                       bool useSoftCurrency, std::int32_t cost, Code::Game::GameController& controller);
    // A click on a catalogue item: a locked one offers its purchase and answers true; an unlocked
    // one answers false and is the caller's to use.
    template <class Item>
    bool OfferPurchaseIfLocked(const Item& item, Code::Game::GameController& controller)
    {
        if (item.Unlocked) return false;
        OfferPurchase(item.Name, item.Texture, item.UseSoftCurrency, item.Cost, controller);
        return true;
    }
    // The controller given to Initialize (kept by the click handler too).
    Code::Game::GameController* Controller() const;
    void RememberController(Code::Game::GameController* controller);

private:
    Engine::Handle<Code::Game::GameController> controller_;
    int markShown_ = -1; // -1 unknown, 0 hidden, 1 shown
};

} // namespace Code::Game::UI
