#pragma once
// A button that buys the next level of kick power or bounce with the soft currency, showing the
// current level and the price of the next one. It lives on the object of the UI button it reacts
// to (the toolkit's button cannot be extended, so this is its companion component).
//
// First-frame hook: listens to the button's click. Initialize (the main menu's initialisation and
// after each purchase): level and price labels from the profile, the price kept, the player level
// recalculated. Click: with enough soft currency (compared exactly) the level rises, the price is
// charged (which saves) and the labels refresh; a level already at its top charges nothing. With
// too little, the price label blinks red ten times over 3 s (0.15 s white, 0.15 s red) and asks the
// currency display for a red blink of the balance.
//
// Presentation: a purchase pops the new level (a quick swell and settle) and flies the coins of
// `flyingCoins` from the balance (`coinSource`) to the price; a refused purchase also lights a pale
// backing behind the price in each red half (so the red reads on the dark pill) and shakes the
// price pill. All on tweens of scaled time.
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Component.h"
#include "game/core/Decimal.h"
#include "game/ui/EUpgradeType.h"

namespace Engine::UI {
class TextLabel;
}

namespace Code::Game {
class GameController;
}

namespace Code::Game::UI {

class UpgradeButton : public Engine::Component {
public:
    static constexpr int kBlinks = 10;
    static constexpr float kBlinkHalfSeconds = 0.15f;

    Engine::Handle<Engine::UI::TextLabel> levelText;
    Engine::Handle<Engine::UI::TextLabel> costText;
    EUpgradeType type = EUpgradeType::POWER;
    Decimal costForNextUpgrade;

    // Presentation (scene content; each may be absent).
    Engine::Handle<Engine::SceneObject> pricePill;
    Engine::Handle<Engine::SceneObject> blinkBacking; // shown in the red halves
    Engine::Handle<Engine::SceneObject> coinSource;   // where the balance is shown
    std::vector<Engine::Handle<Engine::SceneObject>> flyingCoins;
    int Purchases() const { return purchases_; }

    // Labels and kept price from the profile. A type other than POWER or BOUNCE is logged and
    // changes nothing.
    void Initialize();
    // The click (also reachable without the pointer, for tools).
    void Buy();

    void OnStart() override;
    std::string_view TypeName() const override { return "UpgradeButton"; }
    void Describe(nlohmann::json& out) const override;

private:
    Engine::Routine FlashCurrency();
    Code::Game::GameController* Controller() const;
    void CelebratePurchase();
    void ShakePrice();
    void ShowBacking(bool on);

    int purchases_ = 0;
};

} // namespace Code::Game::UI
