#pragma once
// A player card (the small one of the main menu or the big one of the card menu). Placeholder: the
// player-card owner builds it.
#include <string_view>

#include "engine/core/Component.h"

namespace Code::Game {
class PlayerData;
}

namespace Code::Game::UI {

class Playercard : public Engine::Component {
public:
    // Fills the card from the profile.
    void UpdatePlayerCard(const Code::Game::PlayerData& data) { (void)data; }

    std::string_view TypeName() const override { return "Playercard"; }
};

} // namespace Code::Game::UI
