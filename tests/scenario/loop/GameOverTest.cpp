// The game-over screen through its widgets: the Score x2 offer and its doubling, Retry's payout
// and the way back to the main menu.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/AdvertisingAdapter.h"
#include "game/parabola/Ball.h"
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

// Each test gets its own game and so a new profile. The tests set the kick count or the reward by
// hand, finish a run through FinishRun and then act through the widgets.
class GameOverTest : public ::testing::Test {
protected:
    UI::GameOverUIController& GameOver() { return Ref(game.Controller().GameOverUIController); }
    UI::MainMenuUIController& MainMenu() { return Ref(game.Controller().MainMenuUIController); }
    Code::Game::Parabola::Ball& Ball() { return Code::Game::Parabola::Ball::Instance(); }
    bool OfferShown() { return game.Object("ScoreX2Button").ActiveSelf(); }

    // A run as the tap, the kick and the ball make it: the main menu closed, one kick counted, the
    // reward pending, the in-game screen closing and the game-over screen opening (after `delay`).
    void FinishRun(std::int32_t reward, float delay = 0.0f)
    {
        game.Tick(); // the ball has started (its first frame resets it)
        MainMenu().Close(0.0f);
        // Counted before the screen opens, so the run being finished is part of the count that
        // decides the offer: with Shots at 1, the next call brings it to 2 and a new profile gets
        // its offer.
        game.Profile().Settings.Shots += 1;
        Ball().lastCurrencyReward = reward;
        Ball().grounded = true; // the run has ended
        Ref(game.Controller().InGameUIController).Close(delay);
        GameOver().Open(delay);
        // The limit grows with the delay, since the screen cannot be shown before the delay has
        // passed. ASSERT_TRUE needs a function that returns void, and a failure leaves only this
        // helper.
        ASSERT_TRUE(game.Until([&] { return Shown(GameOver()); }, delay + 2.0));
        game.Seconds(0.8); // the fade in and the reward's count-up
    }
    void Retry()
    {
        game.Click("RetryButton");
        ASSERT_TRUE(game.Until([&] { return Shown(MainMenu()); }, 2.0));
    }

    LoopGame game;
};

TEST_F(GameOverTest, NewProfileIsOfferedScoreX2AtTheSecondGameOverNotTheFirst)
{
    FinishRun(1000);
    EXPECT_FALSE(OfferShown());
    EXPECT_EQ(game.Profile().Settings.Shots, 1);
    Retry();

    FinishRun(1000);
    EXPECT_TRUE(OfferShown());
    // The offer starts the count again from 0 and draws the number of kicks until the next one,
    // from 2 to 4.
    EXPECT_EQ(game.Profile().Settings.Shots, 0);
    EXPECT_GE(game.Profile().Settings.ShotsTillNextDoubleScore, 2);
    EXPECT_LE(game.Profile().Settings.ShotsTillNextDoubleScore, 4);
}

TEST_F(GameOverTest, EachLaterOfferComesAfterTheDrawnNumberOfKicks)
{
    game.Profile().Settings.Shots = 1; // the next game over offers
    std::set<int> drawn;
    for (int offer = 0; offer < 12; ++offer) {
        FinishRun(500);
        ASSERT_TRUE(OfferShown()) << "offer " << offer;
        // Read after the offer has appeared, because the number for the next round is drawn with
        // it. With a draw of 3, the count goes from 0 to 1 and 2 without an offer, and the third
        // kick brings one.
        const int threshold = game.Profile().Settings.ShotsTillNextDoubleScore;
        drawn.insert(threshold);
        Retry();
        for (int kick = 1; kick < threshold; ++kick) {
            FinishRun(500);
            EXPECT_FALSE(OfferShown()) << "kick " << kick << " of " << threshold;
            Retry();
        }
        game.Profile().Settings.Shots = threshold - 1; // the kicks above counted; the next is the offer
    }
    // Equality of the sets asks for two things over the twelve offers: no number outside 2 to 4,
    // and each of the three drawn at least once.
    EXPECT_EQ(drawn, (std::set<int>{2, 3, 4}));
}

TEST_F(GameOverTest, ScoreX2DoublesThePendingRewardOnceShowsItAndHides)
{
    // FinishRun raises this to 6, above the highest number that can be drawn, so the offer is due
    // without the count matching the threshold exactly.
    game.Profile().Settings.Shots = 5;
    FinishRun(3000);
    ASSERT_TRUE(OfferShown());
    ASSERT_TRUE(game.Clickable("ScoreX2Button"));
    EXPECT_EQ(game.Text("RewardText"), "+3000");

    game.Click("ScoreX2Button");
    EXPECT_EQ(Ball().lastCurrencyReward, 6000);
    EXPECT_FALSE(OfferShown());
    game.Tick(6);
    // The substr drops the plus sign. Six frames after the press the text must lie strictly
    // between the old and new amounts, which fails both for a count that has not begun and for one
    // that jumps to the end.
    const int counting = std::stoi(game.Text("RewardText").substr(1)); // counts up from the old amount
    EXPECT_GT(counting, 3000);
    EXPECT_LT(counting, 6000);
    game.Seconds(0.8);
    EXPECT_EQ(game.Text("RewardText"), "+6000");

    game.Click("ScoreX2Button"); // hidden: the press lands on nothing
    EXPECT_EQ(Ball().lastCurrencyReward, 6000);

    Retry();
    // Retry pays the pending reward as it stands, so the doubling reaches the balance once: 6000,
    // not 3000 or 12000.
    EXPECT_EQ(game.Profile().Inventory.SoftCurrency, 6000);
}

TEST_F(GameOverTest, ScoreX2CannotBePressedWhileTheAdvertIsNotReadyAndRetryStillPays)
{
    // Set before the screen opens, so the offer is due while no advert can be played. The button
    // is then shown but not pressable: the two states are decided separately.
    game.Platform().Advertising().SetStateForTesting(Engine::AdvertisingAdapter::State::Initializing);
    game.Profile().Settings.Shots = 5;
    FinishRun(2000);
    ASSERT_TRUE(OfferShown());
    EXPECT_FALSE(game.Clickable("ScoreX2Button"));
    game.Click("ScoreX2Button");
    EXPECT_EQ(Ball().lastCurrencyReward, 2000);

    // The platform's readiness notice makes it pressable at once.
    game.Platform().Advertising().SetStateForTesting(Engine::AdvertisingAdapter::State::Ready);
    EXPECT_TRUE(game.Clickable("ScoreX2Button"));

    Retry();
    EXPECT_EQ(game.Profile().Inventory.SoftCurrency, 2000);
}

TEST_F(GameOverTest, RetryPaysSavesFlashesGreenStopsTheCheerAndReturnsToTheMainMenu)
{
    auto& audio = game.AudioController();
    FinishRun(3000);
    // Started by hand, because FinishRun ends a run without scoring a goal. The check below makes
    // sure there is a sound for Retry to stop.
    audio.PlayCheerEffect(audio.Cheer);
    ASSERT_TRUE(game.SourcePlaying("CheerEffectSource"));

    game.Click("RetryButton");
    // These checks come before the wait for the main menu: the payment, the save and the end of
    // the cheer belong to the press and not to the end of the transition.
    EXPECT_EQ(game.Profile().Inventory.SoftCurrency, 3000);
    EXPECT_EQ(Ball().lastCurrencyReward, 0);
    EXPECT_FALSE(game.SourcePlaying("CheerEffectSource"));
    // Reads the stored JSON and not the profile in memory, so it fails if the balance was raised
    // but not saved.
    EXPECT_EQ(nlohmann::json::parse(game.StoredProfile())["Inventory"]["SoftCurrency"], 3000);
    EXPECT_EQ(game.Controller().FlashColor, glm::vec4(0.0f, 1.0f, 0.0f, 1.0f));

    ASSERT_TRUE(game.Until([&] { return Shown(MainMenu()); }, 1.0));
    game.Tick();
    EXPECT_FALSE(GameOver().IsOpen());
    EXPECT_EQ(game.Text("SoftCurrencyText"), "3000");
    // The balance blinks green: ten pulses over three seconds, then white.
    int greenPulses = 0;
    bool wasGreen = false;
    // The 200 frames have to outlast the blinking, because the colour is expected to be white as
    // soon as the loop ends.
    for (int frame = 0; frame < 200; ++frame) {
        const bool green = game.Color("SoftCurrencyText") == glm::vec4(0.0f, 1.0f, 0.0f, 1.0f);
        if (green && !wasGreen) ++greenPulses;
        wasGreen = green;
        game.Tick();
    }
    EXPECT_EQ(greenPulses, 10);
    EXPECT_EQ(game.Color("SoftCurrencyText"), glm::vec4(1.0f));
}

TEST_F(GameOverTest, AfterAGoalRetryCannotBePressedBeforeTheScreenHasOpened)
{
    game.Profile().Settings.Shots += 1;
    Ball().lastCurrencyReward = 3000;
    // Opened directly, since FinishRun would wait until the screen is shown and this test has to
    // press before that. At 2.9 s of the 3 s delay the press pays nothing; at 3.2 s the button
    // works.
    GameOver().Open(3.0f);
    game.Seconds(2.9);
    EXPECT_FALSE(game.Clickable("RetryButton"));
    game.Click("RetryButton");
    EXPECT_EQ(game.Profile().Inventory.SoftCurrency, 0);
    game.Seconds(0.3);
    EXPECT_TRUE(game.Clickable("RetryButton"));
}

TEST_F(GameOverTest, SettingsOverTheGameOverScreenChangesNothingAboutTheRun)
{
    FinishRun(1500);
    // Remembered and compared at the end, so the test checks that the settings leave the offer as
    // it was, whichever state that is.
    const bool offered = OfferShown();
    game.Click("GameOverSettingsButton");
    game.Seconds(1.6);
    auto& settings = Ref(game.Controller().SettingsMenuUIController);
    EXPECT_TRUE(settings.IsOpen());
    // The run is already over, so opening the settings here is not a pause: the ball stays
    // unpaused and the button back to the main menu is hidden.
    EXPECT_FALSE(settings.PausedGame);
    EXPECT_FALSE(game.Object("BackToMainButton").ActiveSelf());
    EXPECT_TRUE(GameOver().IsOpen());

    game.Click("SettingsCloseButton");
    game.Seconds(2.1);
    EXPECT_FALSE(settings.IsOpen());
    EXPECT_TRUE(Shown(GameOver()));
    EXPECT_EQ(OfferShown(), offered);
    EXPECT_EQ(Ball().lastCurrencyReward, 1500);
    EXPECT_FALSE(Ball().paused);
}

} // namespace
