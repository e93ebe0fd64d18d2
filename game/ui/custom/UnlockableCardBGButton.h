#pragma once
// An item button of a player-card background (player-card menu, "Card Backgrounds" carousel).
// Unlocked: a click chooses it as the background of both player cards (kept, see
// CosmeticUnlocks). Locked: a click opens the purchase popup with a card-shaped picture; once
// paid, Unlock() keeps the purchase and shows the new background on both cards at once.
#include <memory>
#include <string_view>

#include "game/ui/custom/UnlockablePricedButton.h"

namespace Code::Game {
class PlayercardBackground;
}

namespace Code::Game::UI {

class UnlockableCardBGButton : public UnlockablePricedButton {
public:
    std::shared_ptr<Code::Game::PlayercardBackground> bg;

    // Once, right after the template is instantiated; an unlocked record runs Unlock() (the look
    // only: nothing is recorded or chosen for an item that was already unlocked).
    void Initialize(std::shared_ptr<Code::Game::PlayercardBackground> record, Code::Game::GameController* controller);
    void Unlock() override;
    bool IsSelected() const override;

    std::string_view TypeName() const override { return "UnlockableCardBGButton"; }
    void Describe(nlohmann::json& out) const override;

private:
    void Click(const std::shared_ptr<Code::Game::PlayercardBackground>& record, Code::Game::GameController& controller);
    static void Choose(const Code::Game::PlayercardBackground& record, Code::Game::GameController& controller);
};

} // namespace Code::Game::UI
