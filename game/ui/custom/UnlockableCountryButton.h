#pragma once
// An item button of a home country (player-card menu, "Countries" carousel): flag and name, no
// price or lock. Every click asks in the purchase popup; Unlock() sets the home country and saves,
// which redraws the flag on both player cards.
#include <memory>
#include <string_view>

#include "engine/core/Handle.h"
#include "game/ui/custom/UnlockableButton.h"

namespace Engine::UI {
class Button;
class TextLabel;
} // namespace Engine::UI

namespace Code::Game {
class Country;
}

namespace Code::Game::UI {

class ItemPicture;

class UnlockableCountryButton : public UnlockableButton {
public:
    // Set by the scene assembly on the template.
    Engine::Handle<Engine::UI::Button> button;
    Engine::Handle<ItemPicture> image;
    Engine::Handle<Engine::UI::TextLabel> name;
    // Set by Initialize.
    std::shared_ptr<Code::Game::Country> c;

    void Initialize(std::shared_ptr<Code::Game::Country> record, Code::Game::GameController* controller);
    void Unlock() override;
    bool IsSelected() const override;

    std::string_view TypeName() const override { return "UnlockableCountryButton"; }
    void Describe(nlohmann::json& out) const override;

private:
    void Click(const std::shared_ptr<Code::Game::Country>& record, Code::Game::GameController& controller);
};

} // namespace Code::Game::UI
