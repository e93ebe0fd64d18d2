#pragma once
// An item button of a clothing kit (character menu, "Clothing" carousel). Unlocked: a click puts
// the kit on both footballer models and saves. Locked: a click opens the purchase popup; once paid,
// Unlock() puts the kit on at once and records the slot in the profile's clothing unlock string.
#include <memory>
#include <string_view>

#include "game/ui/custom/UnlockablePricedButton.h"

namespace Code::Game {
class Clothing;
}

namespace Code::Game::UI {

class UnlockableClothingButton : public UnlockablePricedButton {
public:
    std::shared_ptr<Code::Game::Clothing> clothing;

    // Once, right after the template is instantiated.
    void Initialize(std::shared_ptr<Code::Game::Clothing> record, Code::Game::GameController* controller);
    // The unlocked look when the record is unlocked; never back to locked.
    void UpdateUnlockState();
    void Unlock() override;
    bool IsSelected() const override;

    std::string_view TypeName() const override { return "UnlockableClothingButton"; }
    void Describe(nlohmann::json& out) const override;

private:
    void Click(const std::shared_ptr<Code::Game::Clothing>& record, Code::Game::GameController& controller);
    // Both models: every "Clothing" child off, the kit's on, SelectedClothingID set when found.
    static void Wear(const Code::Game::Clothing& record, Code::Game::GameController& controller);
};

} // namespace Code::Game::UI
