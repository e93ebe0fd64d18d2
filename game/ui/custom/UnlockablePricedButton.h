#pragma once
// The part the four priced item buttons (body, clothing kit, football, card background) share:
// picture, name, price with its currency symbol, lock icon and blur while locked.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "game/ui/custom/UnlockableButton.h"

namespace Engine {
class Texture;
}

namespace Engine::UI {
class BlurEffect;
class Button;
class TextLabel;
} // namespace Engine::UI

namespace Code::Game::UI {

class ItemPicture;

class UnlockablePricedButton : public UnlockableButton {
public:
    // Set by the scene assembly on the template.
    Engine::Handle<Engine::UI::Button> button;
    Engine::Handle<ItemPicture> image;
    Engine::Handle<Engine::UI::Image> lockImg;
    Engine::Handle<Engine::SceneObject> costContainer;
    Engine::Handle<Engine::UI::TextLabel> costText;
    Engine::Handle<Engine::UI::TextLabel> name;
    Engine::Handle<Engine::UI::BlurEffect> effect;

protected:
    struct Shown {
        const std::string& name;
        const std::shared_ptr<Engine::Texture>& texture;
        bool useSoftCurrency;
        std::int32_t cost;
    };
    // Currency symbol, picture, price as a plain integer and name, in that order.
    void Fill(const Shown& item);
    // No blur, the lock icon disabled (when `touchLockIcon` and the template has one), the price
    // hidden.
    void ShowUnlockedLook(bool touchLockIcon = true);
    // Adds (never replaces) a click listener on `button`.
    void ListenForClicks(std::function<void()> handler);
};

} // namespace Code::Game::UI
