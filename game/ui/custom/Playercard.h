#pragma once
// A player card, the player's badge: name, level, best distance, height and speed, goal count,
// the home-country flag and the chosen card background. Two exist: the small one of the main menu
// and the big one of the player-card menu; GameController::UpdatePlayerCards redraws both after
// every save.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Engine::UI {
class TextLabel;
}

namespace Code::Game {
class PlayerData;
}

namespace Code::Game::UI {

class ItemPicture;

class Playercard : public Engine::Component {
public:
    // Set by the scene assembly.
    Engine::Handle<Engine::UI::TextLabel> PlayerName;
    Engine::Handle<Engine::UI::TextLabel> PlayerLevel;
    Engine::Handle<Engine::UI::TextLabel> TopDistance;
    Engine::Handle<Engine::UI::TextLabel> TopHeight;
    Engine::Handle<Engine::UI::TextLabel> TopSpeed;
    Engine::Handle<Engine::UI::TextLabel> Goals;
    Engine::Handle<ItemPicture> Country;
    // The card's background picture (the chosen card background); optional.
    Engine::Handle<ItemPicture> Background;

    // Fills the card from the profile: the labels as plain integers (the name unchanged), then the
    // flag of every country record whose code matches (the last one wins; none keeps the flag),
    // then the chosen background.
    void UpdatePlayerCard(const Code::Game::PlayerData& data);

    std::string_view TypeName() const override { return "Playercard"; }
    void Describe(nlohmann::json& out) const override;
};

} // namespace Code::Game::UI
