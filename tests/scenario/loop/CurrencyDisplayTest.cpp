// The currency display of the main menu: the amounts it shows and the blinks it plays.
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "game/ui/MainMenuUIController.h"
#include "tests/support/LoopGame.h"

namespace {

using LoopTests::LoopGame;
using LoopTests::Ref;
using LoopTests::Shown;

// Colours are compared for exact equality, so a frame counts as green only at full green; a shade
// between green and white counts as not green.
constexpr glm::vec4 kGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

class CurrencyDisplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can rely on the
        // menu being shown.
        ASSERT_TRUE(game.Until([&] { return Shown(Ref(game.Controller().MainMenuUIController)); }, 2.0));
    }
    LoopGame game;
};

TEST_F(CurrencyDisplayTest, TheSoftAmountIsCutToFiveCharactersAndTheHardAmountNever)
{
    struct Case {
        std::int32_t soft;
        const char* softText;
        std::int32_t hard;
        const char* hardText;
    };
    // The cut keeps the first five characters and neither rounds nor shortens to a unit: 123456
    // reads 12345 and 1000000 reads 10000. A minus sign takes one of the five places, so -250
    // still fits whole. The hard column goes up to the largest 32-bit value to show that ten
    // digits stay uncut.
    for (const Case c : {Case{0, "0", 0, "0"}, Case{12345, "12345", 7, "7"}, Case{123456, "12345", 1234567, "1234567"},
                         Case{1000000, "10000", 2147483647, "2147483647"}, Case{-250, "-250", -3, "-3"}}) {
        game.Profile().Inventory.SoftCurrency = c.soft;
        game.Profile().Inventory.HardCurrency = c.hard;
        game.Tick();
        EXPECT_EQ(game.Text("SoftCurrencyText"), c.softText) << c.soft;
        EXPECT_EQ(game.Text("HardCurrencyText"), c.hardText) << c.hard;
    }
}

TEST_F(CurrencyDisplayTest, TheRowFollowsTheWidthOfTheAmountsInTheSameFrame)
{
    game.Profile().Inventory.SoftCurrency = 5;
    game.Tick();
    // The width is copied as a number before the amount changes, so the later layout cannot alter
    // it.
    const float narrow = Engine::UI::RectTransform::Of(game.Object("CurrencyDisplay")).Width();
    game.Profile().Inventory.SoftCurrency = 55555;
    game.Tick();
    const float wide = Engine::UI::RectTransform::Of(game.Object("CurrencyDisplay")).Width();
    EXPECT_GT(wide, narrow + 50.0f);
    // The gem pill moved right with the wider coin pill.
    const auto& coin = Engine::UI::RectTransform::Of(game.Object("CoinPill"));
    const auto& gem = Engine::UI::RectTransform::Of(game.Object("GemPill"));
    EXPECT_GT(gem.ScreenRect().min.x, coin.ScreenRect().max.x);
}

TEST_F(CurrencyDisplayTest, ASpecialGoalPayoutBlinksBothAmountsGreenTogether)
{
    auto& controller = game.Controller();
    controller.FlashColor = kGreen;
    controller.FlashSoftCurrency = true;
    controller.FlashHardCurrency = true;
    game.Tick();
    // One frame is enough to take both requests and clear their flags; the blinking then runs on
    // without them.
    EXPECT_FALSE(controller.FlashSoftCurrency);
    EXPECT_FALSE(controller.FlashHardCurrency);
    int together = 0;
    int pulses = 0;
    bool wasGreen = false;
    for (int frame = 0; frame < 200; ++frame) {
        const bool soft = game.Color("SoftCurrencyText") == kGreen;
        const bool hard = game.Color("HardCurrencyText") == kGreen;
        // Adds one for each frame in which the two texts agree, both green or both not, so a total
        // of 200 means they were never out of step.
        together += soft == hard;
        // Counts only the change from not green to green, so a pulse lasting several frames is
        // counted once.
        pulses += soft && !wasGreen;
        wasGreen = soft;
        game.Tick();
    }
    EXPECT_EQ(together, 200);
    EXPECT_EQ(pulses, 10);
    EXPECT_EQ(game.Color("SoftCurrencyText"), kWhite);
    EXPECT_EQ(game.Color("HardCurrencyText"), kWhite);
}

TEST_F(CurrencyDisplayTest, ARequestWaitsWhileTheMenuIsHiddenAndBlinksWhenItShowsAgain)
{
    auto& controller = game.Controller();
    auto& menu = Ref(controller.MainMenuUIController);
    menu.Close(0.0f);
    game.Seconds(0.2);
    controller.FlashColor = kGreen;
    controller.FlashSoftCurrency = true;
    game.Seconds(1.0);
    // A full second after the request the flag is still set: a hidden menu keeps the request
    // instead of dropping it.
    EXPECT_TRUE(controller.FlashSoftCurrency);
    EXPECT_EQ(game.Color("SoftCurrencyText"), kWhite);

    menu.Open(0.0f);
    // The flag and the colour are awaited separately, because the first green frame may come later
    // than the one that takes the request.
    ASSERT_TRUE(game.Until([&] { return !controller.FlashSoftCurrency; }, 0.5));
    EXPECT_TRUE(game.Until([&] { return game.Color("SoftCurrencyText") == kGreen; }, 0.5));
}

} // namespace
