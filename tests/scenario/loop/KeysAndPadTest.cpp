// The game played by keys and pad buttons alone, on the real scene: the kick, steering into a
// goal, the pause, Retry, an upgrade and a kit's popup; the focus ring's path through a menu; a
// run that pauses when the window loses the focus.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ui/InputActions.h"
#include "game/core/Goal.h"
#include "game/ui/custom/CharacterMenuUIController.h"
#include "game/ui/custom/ItemBuyPopupMenuUIController.h"
#include "game/parabola/Ball.h"
#include "game/core/PlayerInputController.h"
#include "game/timedtap/TimedTapController.h"
#include "game/ui/GameOverUIController.h"
#include "game/ui/InGameUIController.h"
#include "game/ui/MainMenuUIController.h"
#include "game/ui/SettingsMenuUIController.h"
#include "tests/support/LoopGame.h"

namespace {

using LoopTests::LoopGame;
using LoopTests::Ref;
using LoopTests::Shown;
namespace UI = Code::Game::UI;

class KeysAndPadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.Until([&] { return game.Clickable("TapButton"); }, 2.0));
    }

    Code::Game::Parabola::Ball& Ball() { return Code::Game::Parabola::Ball::Instance(); }
    Code::Game::GameController& Controller() { return game.Controller(); }
    bool Kicked() { return Code::Game::TimedTap::TimedTapController::Instance().BallIsKicked; }
    Engine::UI::InputActions& Actions() { return LoopGame::Need(Engine::UI::UiSystem::Find(game.Scene())).Actions(); }

    // The x of the nearest goal far enough ahead of the ball to be steered into.
    float NextGoalX()
    {
        const float z = Ball().GetTransform().Position().z;
        const Code::Game::Goal* next = nullptr;
        for (const auto* goal : game.Scene().FindObjectsOfType<Code::Game::Goal>()) {
            const float at = goal->GetTransform().Position().z;
            if (at > z + 12.0f && (!next || at < next->GetTransform().Position().z)) next = goal;
        }
        return next ? next->GetTransform().Position().x : 0.0f;
    }

    // Holds Left or Right while the ball is off the next goal's line and lets go when it is on
    // it, as a player with arrow keys would, until the ball scores or the run ends.
    bool SteerIntoAGoal()
    {
        std::string held;
        const auto hold = [&](const std::string& key) {
            if (held == key) return;
            if (!held.empty()) game.Scene().GetInput().KeyUp(held);
            if (!key.empty()) game.Scene().GetInput().KeyDown(key);
            held = key;
        };
        const bool ended = game.Until(
            [&] {
                const float off = NextGoalX() - Ball().GetTransform().Position().x;
                hold(off > 0.25f ? "Right" : off < -0.25f ? "Left" : "");
                return Ball().HitGoal() || !Ball().hasBeenKicked;
            },
            120.0);
        hold("");
        return ended && Ball().HitGoal();
    }

    // Tab until the named button has the focus, at most once round a screen.
    bool TabTo(const std::string& name)
    {
        for (int i = 0; i < 40; ++i) {
            if (game.Focused() == name) return true;
            game.Key("Tab");
        }
        return false;
    }

    LoopGame game;
};

TEST_F(KeysAndPadTest, AWholeLoopByKeysKicksSteersIntoAGoalPausesRetriesBuysAndCancelsAPopup)
{
    // Space kicks: the primary button of the main menu, from the press's own input step.
    game.Scene().GetInput().KeyDown("Space");
    game.Tick();
    EXPECT_TRUE(Kicked());
    game.KeyUp("Space");
    ASSERT_TRUE(game.Until([&] { return game.Clickable("PauseButton"); }, 4.0));
    EXPECT_TRUE(Code::Game::PlayerInputController::Instance().TakeInput);

    // Escape pauses as the pause button does; Escape again closes the pause and the run goes on.
    game.Key("Escape");
    EXPECT_TRUE(Ball().paused);
    game.Seconds(1.6);
    ASSERT_TRUE(Shown(Ref(Controller().SettingsMenuUIController)));
    const glm::vec3 frozen = Ball().GetTransform().Position();
    game.Key("Down"); // the arrows are the pause menu's now
    EXPECT_NE(game.Focused(), "");
    game.Key("Escape");
    ASSERT_TRUE(game.Until([&] { return !Ball().paused; }, 2.0));
    EXPECT_EQ(Ball().GetTransform().Position(), frozen); // nothing moved during the pause
    EXPECT_TRUE(Ball().hasBeenKicked);

    // The arrows steer into a goal.
    const int coinsBefore = game.Profile().Inventory.SoftCurrency;
    ASSERT_TRUE(SteerIntoAGoal()) << "the ball rested at " << Ball().GetTransform().Position().z;

    // Return presses Retry, the primary button of the results.
    auto& gameOver = Ref(Controller().GameOverUIController);
    ASSERT_TRUE(game.Until([&] { return Shown(gameOver) && game.Clickable("RetryButton"); }, 8.0));
    game.Key("Return");
    ASSERT_TRUE(game.Until([&] { return game.Clickable("TapButton"); }, 5.0));
    EXPECT_GT(game.Profile().Inventory.SoftCurrency, coinsBefore);
    EXPECT_FALSE(Kicked());

    // The pad buys an upgrade: the D-pad moves the focus from KICK! down onto POWER, A presses it.
    game.Profile().Inventory.SoftCurrency = 5000;
    const int power = game.Profile().Statistics.PowerLevel;
    game.Pad("Down");
    EXPECT_EQ(game.Focused(), "TapButton"); // the first press puts the focus on the primary button
    game.Pad("Down");
    EXPECT_EQ(game.Focused(), "PowerUpgradeButton");
    EXPECT_EQ(Actions().LastDevice(), Engine::UI::InputDevice::Pad);
    game.Pad("A");
    EXPECT_EQ(game.Profile().Statistics.PowerLevel, power + 1);
    EXPECT_EQ(game.Profile().Inventory.SoftCurrency, 4000);

    // KIT by Tab and Return, a locked kit's popup by Tab and Return, Escape cancels it.
    ASSERT_TRUE(TabTo("CharacterButton"));
    game.Key("Return");
    auto& menu = Ref(Controller().characterMenuUIController);
    ASSERT_TRUE(game.Until([&] { return Shown(menu) && game.Clickable("Kit:clothing-2-Netherlands"); }, 3.0));
    ASSERT_TRUE(TabTo("Kit:clothing-2-Netherlands"));
    game.Key("Return");
    auto& popup = Ref(Controller().BuyItemPopupUICOntroller);
    ASSERT_TRUE(game.Until([&] { return Shown(popup) && game.Clickable("CancelButton"); }, 3.0));
    game.Key("Escape");
    ASSERT_TRUE(game.Until([&] { return !popup.IsOpen(); }, 2.0));
    EXPECT_EQ(game.Profile().SelectedClothingID, "clothing-1-Netherlands"); // nothing bought
    EXPECT_EQ(game.Profile().Inventory.SoftCurrency, 4000);
    game.Seconds(1.0);
    EXPECT_TRUE(Shown(menu)); // only the popup closed

    // Backspace closes the menu itself.
    game.Key("Backspace");
    ASSERT_TRUE(
        game.Until([&] { return Shown(Ref(Controller().MainMenuUIController)) && game.Clickable("TapButton"); }, 4.0));
}

TEST_F(KeysAndPadTest, TabAndTheArrowsMoveTheFocusThroughTheMainMenuAndShiftTabGoesBack)
{
    EXPECT_EQ(game.Focused(), "");
    game.Key("Tab");
    EXPECT_EQ(game.Focused(), "TapButton");
    EXPECT_EQ(Actions().LastDevice(), Engine::UI::InputDevice::Keyboard);

    // Tab visits every button a pointer could press, each once, and comes back round.
    std::vector<std::string> visited{game.Focused()};
    for (int i = 0; i < 30; ++i) {
        game.Key("Tab");
        if (game.Focused() == "TapButton") break;
        visited.push_back(game.Focused());
    }
    EXPECT_EQ(game.Focused(), "TapButton");
    for (const char* button : {"SettingsButton", "CharacterButton", "FootballButton", "PlayercardButton", "DailyButton",
                               "LeaderboardButton", "RaceLeaderButton", "PowerUpgradeButton", "BounceUpgradeButton"})
        EXPECT_EQ(std::count(visited.begin(), visited.end(), button), 1) << button;

    game.Scene().GetInput().KeyDown("Left Shift");
    game.Key("Tab");
    EXPECT_EQ(game.Focused(), visited.back());
    game.Scene().GetInput().KeyUp("Left Shift");

    // The arrows go to the nearest button that way.
    game.Key("Tab");
    EXPECT_EQ(game.Focused(), "TapButton");
    game.Key("Up");
    EXPECT_EQ(game.Focused(), "RaceLeaderButton"); // racing the day's leader stands above the kick
    game.Key("Up");
    EXPECT_EQ(game.Focused(), "DailyButton"); // and the kick of the day above it
    game.Key("Right");
    EXPECT_EQ(game.Focused(), "CharacterButton");
    game.Key("Right");
    game.Key("Right");
    EXPECT_EQ(game.Focused(), "PlayercardButton");
    game.Key("Down");
    EXPECT_EQ(game.Focused(), "LeaderboardButton"); // the boards stand under the card
    game.Key("Down");
    EXPECT_EQ(game.Focused(), "BounceUpgradeButton"); // and the bounce upgrade far below them
    game.Key("Left");
    EXPECT_EQ(game.Focused(), "PowerUpgradeButton");
    game.Key("Up");
    EXPECT_EQ(game.Focused(), "TapButton");
    game.Key("Down");
    EXPECT_EQ(game.Focused(), "PowerUpgradeButton");
    game.Key("Right");
    EXPECT_EQ(game.Focused(), "BounceUpgradeButton");
    game.Key("Right");
    EXPECT_EQ(game.Focused(), "BounceUpgradeButton"); // nothing further right

    // A pointer press leaves the focus where it is; a screen that closes takes it away.
    game.Click("SettingsButton");
    ASSERT_TRUE(game.Until([&] { return game.Clickable("SettingsCloseButton"); }, 3.0));
    game.Tick();
    EXPECT_EQ(game.Focused(), "");
    game.Key("Tab");
    EXPECT_NE(game.Focused(), "");
    EXPECT_NE(game.Focused(), "TapButton"); // under the overlay, out of reach
    game.Seconds(1.6);                      // the panel slides in: its close button comes into the window
    game.Key("Escape");
    ASSERT_TRUE(game.Until([&] { return game.Clickable("TapButton"); }, 3.0));
}

// The character menu without a mouse: the arrows run along the kits' carousel, which scrolls to
// show the focused kit; the back number is typed after Return on its field.
TEST_F(KeysAndPadTest, TheArrowsScrollTheCarouselToTheFocusedKitAndReturnTypesInAField)
{
    ASSERT_TRUE(TabTo("CharacterButton"));
    game.Key("Return");
    auto& menu = Ref(Controller().characterMenuUIController);
    ASSERT_TRUE(game.Until([&] { return Shown(menu); }, 3.0));
    game.Seconds(2.4); // the carousel rises
    const std::string far = "Kit:clothing-13-Golden";
    ASSERT_FALSE(game.Clickable(far)); // scrolled out of sight
    ASSERT_TRUE(TabTo("Kit:clothing-1-Netherlands"));
    for (int i = 0; i < 30 && game.Focused() != far; ++i) game.Key("Right");
    ASSERT_EQ(game.Focused(), far);
    EXPECT_TRUE(game.Clickable(far)); // in view now
    game.Key("Return");
    auto& popup = Ref(Controller().BuyItemPopupUICOntroller);
    ASSERT_TRUE(game.Until([&] { return Shown(popup); }, 3.0));
    game.Pad("B");
    ASSERT_TRUE(game.Until([&] { return !popup.IsOpen(); }, 2.0));
    game.Seconds(1.0);

    ASSERT_TRUE(TabTo("BackNumberTabButton"));
    game.Key("Return");
    game.Seconds(1.0);
    ASSERT_TRUE(TabTo("BackNumberField"));
    game.Key("Return");
    auto* ui = Engine::UI::UiSystem::Find(game.Scene());
    ASSERT_NE(ui->FocusedField(), nullptr);
    game.Key("Backspace");
    game.Key("Backspace");
    game.Scene().GetInput().Type("7");
    game.Tick();
    game.Key("P"); // typed into the field, not a pause or a back
    game.Key("Return");
    EXPECT_EQ(ui->FocusedField(), nullptr);
    EXPECT_TRUE(Shown(menu));
    EXPECT_EQ(game.Profile().BackNumber, "7");
}

TEST_F(KeysAndPadTest, TheKickAndSteeringHintsFollowTheLastDeviceUsed)
{
    const auto shown = [&](const char* name) { return game.Object(name).ActiveInHierarchy(); };
    EXPECT_FALSE(shown("KickKeyHint"));
    EXPECT_FALSE(shown("KickPadHint"));
    game.Key("Tab");
    EXPECT_TRUE(shown("KickKeyHint")); // the frame of the press
    EXPECT_FALSE(shown("KickPadHint"));
    game.Pad("Right");
    EXPECT_FALSE(shown("KickKeyHint"));
    EXPECT_TRUE(shown("KickPadHint"));
    EXPECT_EQ(game.Label("KickPadHint", "Text").Text(), "A");
    game.Scene().GetInput().PointerDown({5.0f, 5.0f});
    game.Tick();
    game.Scene().GetInput().PointerUp();
    game.Tick();
    EXPECT_FALSE(shown("KickKeyHint"));
    EXPECT_FALSE(shown("KickPadHint"));

    game.Key("Space");
    ASSERT_TRUE(game.Until([&] { return game.Clickable("PauseButton"); }, 4.0));
    EXPECT_EQ(game.Label("SteerHint", "Text").Text(), "\u2039 \u203A TO STEER");
    game.Scene().GetInput().PointerDown({270.0f, 480.0f});
    game.Tick();
    EXPECT_EQ(game.Label("SteerHint", "Text").Text(), "HOLD AND SLIDE TO STEER");
    game.Scene().GetInput().PointerUp();
}

TEST_F(KeysAndPadTest, LosingTheWindowFocusPausesAFlightAsThePauseButtonDoesAndOnlyOnce)
{
    // On the main menu nothing pauses.
    game.Scene().GetInput().SetWindowFocused(false);
    game.Tick();
    game.Scene().GetInput().SetWindowFocused(true);
    game.Tick(2);
    EXPECT_FALSE(Shown(Ref(Controller().SettingsMenuUIController)));

    game.Pad("A");
    ASSERT_TRUE(Kicked());
    ASSERT_TRUE(game.Until([&] { return game.Clickable("PauseButton"); }, 4.0));
    game.Seconds(0.5);
    ASSERT_FALSE(Ball().paused);

    // The frame that loses the focus pauses, in its input step.
    game.Scene().GetInput().SetWindowFocused(false);
    game.Tick();
    EXPECT_TRUE(Ball().paused);
    EXPECT_TRUE(Ref(Controller().SettingsMenuUIController).PausedGame);
    const glm::vec3 frozen = Ball().GetTransform().Position();
    game.Seconds(2.0); // still away: the pause menu stays
    EXPECT_TRUE(Shown(Ref(Controller().SettingsMenuUIController)));
    EXPECT_EQ(Ball().GetTransform().Position(), frozen);

    // Coming back does not resume; the player does, here with pad Start.
    game.Scene().GetInput().SetWindowFocused(true);
    game.Seconds(1.0);
    EXPECT_TRUE(Ball().paused);
    game.Pad("Start");
    ASSERT_TRUE(game.Until([&] { return !Ball().paused; }, 2.0));
    game.Seconds(0.5);
    EXPECT_GT(Ball().GetTransform().Position().z, frozen.z);
}

TEST_F(KeysAndPadTest, TheFocusLostBeforeTheFlightPausesItAsSoonAsThePauseButtonCanBePressed)
{
    game.Key("Space");
    ASSERT_TRUE(Kicked());
    game.Scene().GetInput().SetWindowFocused(false); // during the run-up
    game.Tick();
    EXPECT_FALSE(Ball().paused);
    ASSERT_TRUE(game.Until([&] { return Ball().paused; }, 4.0));
    EXPECT_TRUE(Shown(Ref(Controller().InGameUIController)) || Ref(Controller().SettingsMenuUIController).PausedGame);
}

// The leaderboard is reached and used like the rest: the pad to its button, pad A opens it,
// the focus walks its tabs, pad B closes it and the menu is back.
TEST_F(KeysAndPadTest, TheLeaderboardOpensFromThePadAndBClosesIt)
{
    for (const char* move : {"Up", "Up", "Right", "Right", "Right", "Down"}) game.Pad(move);
    ASSERT_EQ(game.Focused(), "LeaderboardButton");
    game.Pad("A");
    ASSERT_TRUE(game.Until([&] { return game.Clickable("BoardCloseButton"); }, 3.0));
    EXPECT_FALSE(game.Clickable("TapButton")); // the overlay covers the menu
    game.Key("Tab");
    const std::string first = game.Focused();
    EXPECT_TRUE(first.rfind("Board", 0) == 0) << first;
    game.Pad("B");
    ASSERT_TRUE(game.Until([&] { return game.Clickable("TapButton"); }, 3.0));
    EXPECT_FALSE(game.Clickable("BoardCloseButton"));
}

} // namespace
