#pragma once
// An item button of a ball skin (football menu). Unlocked: a click gives the ball model the skin's
// mesh and material and saves. Locked: a click opens the purchase popup; once paid, Unlock() uses
// the ball at once and records its slot in the profile's football unlock string.
#include <memory>
#include <string_view>

#include "game/ui/custom/UnlockablePricedButton.h"

namespace Code::Game {
class Football;
}

namespace Code::Game::UI {

class UnlockableFootballButton : public UnlockablePricedButton {
public:
    std::shared_ptr<Code::Game::Football> ball;

    // Once, right after the template is instantiated.
    void Initialize(std::shared_ptr<Code::Game::Football> record, Code::Game::GameController* controller);
    // The unlocked look when the record is unlocked; never back to locked. The football menu calls
    // it again at each opening.
    void UpdateUnlockState();
    void Unlock() override;
    bool IsSelected() const override;

    std::string_view TypeName() const override { return "UnlockableFootballButton"; }
    void Describe(nlohmann::json& out) const override;

private:
    void Click(const std::shared_ptr<Code::Game::Football>& record, Code::Game::GameController& controller);
    static void Use(const Code::Game::Football& record, Code::Game::GameController& controller);
};

} // namespace Code::Game::UI
