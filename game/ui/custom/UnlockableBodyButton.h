#pragma once
// An item button of a body (character menu, "Face" carousel). Unlocked: a click shows the body on
// both footballer models and saves. Locked: a click opens the purchase popup; once paid, Unlock()
// shows the body at once and keeps the purchase (see CosmeticUnlocks) so it survives a restart.
#include <memory>
#include <string_view>

#include "game/ui/custom/UnlockablePricedButton.h"

namespace Code::Game {
class Face;
}

namespace Code::Game::UI {

class UnlockableBodyButton : public UnlockablePricedButton {
public:
    std::shared_ptr<Code::Game::Face> face;

    // Once, right after the template is instantiated; an unlocked record shows the unlocked look.
    void Initialize(std::shared_ptr<Code::Game::Face> record, Code::Game::GameController* controller);
    void Unlock() override;
    bool IsSelected() const override;

    std::string_view TypeName() const override { return "UnlockableBodyButton"; }
    void Describe(nlohmann::json& out) const override;

private:
    void Click(const std::shared_ptr<Code::Game::Face>& record, Code::Game::GameController& controller);
    static void Wear(const Code::Game::Face& record, Code::Game::GameController& controller);
};

} // namespace Code::Game::UI
