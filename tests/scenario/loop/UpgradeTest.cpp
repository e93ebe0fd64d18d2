// The main menu's upgrade buttons through their widgets: labels, purchases, and the red blinks
// when the player cannot afford the next level.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/LogCapture.h"

#include "game/ui/MainMenuUIController.h"
#include "game/ui/UpgradeButton.h"
#include "tests/support/LoopGame.h"

namespace {

using LoopTests::LoopGame;
using LoopTests::Ref;

// Buys upgrades by clicking the menu's buttons and compares four places that must agree: the
// profile in memory, the stored document, the button's labels and the balance on screen. Tests
// write a balance or a level straight into the profile before the click. After changing a level or
// a type they also call the button's Initialize, so that it takes up the new value. The prices
// expected here follow one pattern, 2000 times the level less 1000, up to a cap of 50000.
constexpr glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
// Colours are compared exactly, so a label part of the way between the two counts as neither red
// nor white.
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

class UpgradeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.Until([&] { return game.Clickable("PowerUpgradeButton"); }, 2.0));
    }

    // Level and Price read what the button displays, so a profile that changed without its labels
    // being refreshed is noticed.
    std::string Level(const char* button) { return game.Label(button, "LevelText").Text(); }
    std::string Price(const char* button) { return game.Label(button, "CostText").Text(); }
    nlohmann::json Stored() { return nlohmann::json::parse(game.StoredProfile()); }

    LoopGame game;
};

TEST_F(UpgradeTest, ANewProfileShowsLevelOneAndThePriceOfLevelTwo)
{
    for (const char* button : {"PowerUpgradeButton", "BounceUpgradeButton"}) {
        EXPECT_EQ(Level(button), "1") << button;
        EXPECT_EQ(Price(button), "1000") << button;
    }
}

TEST_F(UpgradeTest, BuyingPowerFromLevelOneWith1500Leaves500AndShowsTheNextLevel)
{
    game.Profile().Inventory.SoftCurrency = 1500;
    // 1500 less the price of 1000 leaves 500. The next price is 2 times 2000 less 1000, which is
    // 3000, and the other button must keep its own level and price.
    game.Click("PowerUpgradeButton");
    EXPECT_EQ(game.Profile().Inventory.SoftCurrency, 500);
    EXPECT_EQ(game.Profile().Statistics.PowerLevel, 2);
    EXPECT_EQ(game.Profile().Statistics.BounceLevel, 1);
    EXPECT_EQ(Level("PowerUpgradeButton"), "2");
    EXPECT_EQ(Price("PowerUpgradeButton"), "3000");
    EXPECT_EQ(Price("BounceUpgradeButton"), "1000");
    // The store is read right after the click, so the purchase itself must save, with no help from
    // another screen.
    EXPECT_EQ(Stored()["Inventory"]["SoftCurrency"], 500);
    EXPECT_EQ(Stored()["Statistics"]["PowerLevel"], 2);
    EXPECT_EQ(game.Text("SoftCurrencyText"), "500");
}

// A purchase pops the new level and sends the coins from the balance to the price, where they go.
TEST_F(UpgradeTest, APurchaseFliesCoinsFromTheBalanceToThePrice)
{
    auto& power = Ref(Ref(game.Controller().MainMenuUIController).buyPower);
    ASSERT_FALSE(power.flyingCoins.empty());
    // The coins exist before any purchase and are only switched on and off, so this reference can
    // follow the first one through its whole flight.
    const Engine::SceneObject& coin = Ref<Engine::SceneObject>(power.flyingCoins.front());
    EXPECT_FALSE(coin.ActiveSelf());
    game.Profile().Inventory.SoftCurrency = 1500;
    game.Click("PowerUpgradeButton");
    EXPECT_EQ(power.Purchases(), 1);
    EXPECT_TRUE(coin.ActiveSelf());
    const glm::vec3 from = Ref<Engine::SceneObject>(power.coinSource).GetTransform().Position();
    const glm::vec3 to = Ref<Engine::SceneObject>(power.pricePill).GetTransform().Position();
    // At most the two frames of the click have passed, so the coin must still be within 50 units
    // of where it set out.
    EXPECT_LT(glm::distance(coin.GetTransform().Position(), from), 50.0f);
    game.Tick(5);
    EXPECT_GT(game.Label("PowerUpgradeButton", "LevelText").GetTransform().LocalScale().x, 1.05f) << "the level swells";
    game.Seconds(1.5);
    // The coin is hidden on arrival but keeps its last position, which lets the next line check
    // that it reached the price.
    EXPECT_FALSE(coin.ActiveSelf());
    EXPECT_LT(glm::distance(coin.GetTransform().Position(), to), 1.0f);
    EXPECT_FLOAT_EQ(game.Label("PowerUpgradeButton", "LevelText").GetTransform().LocalScale().x, 1.0f);
}

TEST_F(UpgradeTest, TheExactPriceBuysTheLevelAndLeavesNothing)
{
    // The lower limit of what is enough: 1000 buys the level, while the blink test shows that 999
    // does not.
    game.Profile().Inventory.SoftCurrency = 1000;
    game.Click("BounceUpgradeButton");
    EXPECT_EQ(game.Profile().Inventory.SoftCurrency, 0);
    EXPECT_EQ(game.Profile().Statistics.BounceLevel, 2);
    EXPECT_EQ(Level("BounceUpgradeButton"), "2");
    EXPECT_EQ(Price("BounceUpgradeButton"), "3000");
}

TEST_F(UpgradeTest, HigherLevelsShowTheirPricesUpToTheCap)
{
    // The level reached by the purchase and the price then shown for the one after it.
    struct Case {
        int level;
        const char* price;
    };
    for (const Case c : {Case{2, "3000"}, Case{25, "49000"}, Case{26, "50000"}, Case{98, "50000"}}) {
        // Starts one level below, so that the click lands on the level of the case. For 25 the
        // price is 49000; for 26 the pattern would give 51000, so the cap of 50000 applies.
        game.Profile().Statistics.PowerLevel = c.level - 1;
        // Filled up again for each case, so that earlier purchases never decide whether the next
        // one goes through.
        game.Profile().Inventory.SoftCurrency = 1000000;
        Ref(Ref(game.Controller().MainMenuUIController).buyPower).Initialize();
        game.Click("PowerUpgradeButton");
        EXPECT_EQ(Level("PowerUpgradeButton"), std::to_string(c.level));
        EXPECT_EQ(Price("PowerUpgradeButton"), c.price) << "level " << c.level;
    }
}

TEST_F(UpgradeTest, WithTooLittleThePriceAndTheBalanceBlinkRedTenTimesAndNothingChanges)
{
    game.Profile().Inventory.SoftCurrency = 999;
    // The whole stored text is kept, so the comparison at the end notices a change in any field
    // and not just in the balance or the level.
    const std::string before = game.StoredProfile();
    game.Click("PowerUpgradeButton");

    int priceBlinks = 0;
    int balanceBlinks = 0;
    bool priceWasRed = false;
    bool balanceWasRed = false;
    int frames = 0;
    int lastRedFrame = 0;
    const Engine::SceneObject& backing = *Ref(Ref(game.Controller().MainMenuUIController).buyPower).blinkBacking.Get();
    // Watches for 240 frames, a second longer than the blinking should last, so that an eleventh
    // blink would be counted too.
    for (; frames < 4 * 60; ++frames) {
        const bool priceRed = game.Label("PowerUpgradeButton", "CostText").Color() == kRed;
        EXPECT_EQ(backing.ActiveSelf(), priceRed) << "the red price stands on its pale backing";
        const bool balanceRed = game.Color("SoftCurrencyText") == kRed;
        // Adds one only when the colour turns red, not for each red frame: red, red, white, red
        // counts as two blinks.
        priceBlinks += priceRed && !priceWasRed;
        balanceBlinks += balanceRed && !balanceWasRed;
        if (priceRed || balanceRed) lastRedFrame = frames;
        priceWasRed = priceRed;
        balanceWasRed = balanceRed;
        game.Tick();
    }
    EXPECT_EQ(priceBlinks, 10);
    EXPECT_EQ(balanceBlinks, 10);
    // The last pulse ends three seconds after the click (give or take a frame of the click).
    EXPECT_NEAR(lastRedFrame, 3 * 60, 3);
    EXPECT_EQ(game.Label("PowerUpgradeButton", "CostText").Color(), kWhite);
    EXPECT_EQ(game.Color("SoftCurrencyText"), kWhite);
    // The request to flash the balance must be cleared once the blinking is over.
    EXPECT_FALSE(game.Controller().FlashSoftCurrency);

    EXPECT_EQ(game.Profile().Inventory.SoftCurrency, 999);
    EXPECT_EQ(game.Profile().Statistics.PowerLevel, 1);
    EXPECT_EQ(Level("PowerUpgradeButton"), "1");
    EXPECT_EQ(Price("PowerUpgradeButton"), "1000");
    EXPECT_EQ(game.StoredProfile(), before);
}

TEST_F(UpgradeTest, ALevelAtItsTopChargesNothingAndKeepsItsLabels)
{
    game.Profile().Statistics.BounceLevel = 99;
    Ref(Ref(game.Controller().MainMenuUIController).buyBounce).Initialize();
    // More than the price of 50000, so it is the top level that stops the purchase and not a lack
    // of coins.
    game.Profile().Inventory.SoftCurrency = 80000;
    game.Click("BounceUpgradeButton");
    EXPECT_EQ(game.Profile().Statistics.BounceLevel, 99);
    EXPECT_EQ(game.Profile().Inventory.SoftCurrency, 80000);
    EXPECT_EQ(Level("BounceUpgradeButton"), "99");
    EXPECT_EQ(Price("BounceUpgradeButton"), "50000");
}

TEST_F(UpgradeTest, AnUnknownUpgradeTypeIsLoggedAndChangesNothing)
{
    auto& button = Ref(Ref(game.Controller().MainMenuUIController).buyBounce);
    // A value outside the enum, forced in by the cast. The balance of 5000 would cover the price
    // of 1000, so money is not the reason nothing is bought.
    button.type = static_cast<Code::Game::UI::EUpgradeType>(7);
    game.Profile().Inventory.SoftCurrency = 5000;
    Engine::LogCapture log;
    button.Initialize();
    game.Click("BounceUpgradeButton");
    // One message comes from Initialize and one from the click, so the capture has to be in place
    // before both.
    EXPECT_EQ(log.Count("UpgradeButton: upgrade type 7 is out of range (POWER or BOUNCE)"), 2);
    EXPECT_EQ(game.Profile().Inventory.SoftCurrency, 5000);
    EXPECT_EQ(game.Profile().Statistics.BounceLevel, 1);
    EXPECT_EQ(Level("BounceUpgradeButton"), "1");
}

TEST_F(UpgradeTest, PurchasesSurviveARestart)
{
    game.Profile().Inventory.SoftCurrency = 4000;
    game.Click("PowerUpgradeButton");
    // The two purchases cost 1000 and 3000, which uses up the 4000 exactly. The second click comes
    // while the first purchase is still being animated, and it must count all the same.
    game.Click("PowerUpgradeButton");
    EXPECT_EQ(game.Profile().Inventory.SoftCurrency, 0);
    game.Restart();
    // The restarted game begins from its opening frames again, so the wait from SetUp has to be
    // repeated before the labels are read.
    ASSERT_TRUE(game.Until([&] { return game.Clickable("PowerUpgradeButton"); }, 2.0));
    EXPECT_EQ(game.Profile().Statistics.PowerLevel, 3);
    EXPECT_EQ(Level("PowerUpgradeButton"), "3");
    EXPECT_EQ(Price("PowerUpgradeButton"), "5000");
}

} // namespace
