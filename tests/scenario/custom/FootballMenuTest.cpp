// The football menu through its widgets: buttons built once in catalogue order, lock looks
// refreshed at every opening, and the ball model taking the chosen skin.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/render/MeshRenderer.h"
#include "engine/ui/BlurEffect.h"
#include "engine/ui/Image.h"
#include "game/core/Football.h"
#include "game/ui/custom/FootballMenuUIController.h"
#include "game/ui/custom/UnlockableFootballButton.h"
#include "tests/support/CustomGame.h"

namespace {

using CustomTests::CustomGame;
using CustomTests::Ref;
using CustomTests::Shown;
namespace UI = Code::Game::UI;

// Opens the football menu, picks or buys balls in its carousel and checks the buttons, the ball
// model and the profile. The fixture starts the game but leaves the menu closed, because several
// tests change the inventory first and the lock state is read from it at opening. That inventory
// keeps its unlocks as a string with '1' for an owned ball, which the tests edit directly.
class FootballMenuTest : public ::testing::Test {
protected:
    UI::FootballMenuUIController& Menu() { return Ref(game.Controller().FootballMenuUIController); }
    Code::Game::Football& Ball(const std::string& name)
    {
        for (auto& ball : game.Controller().Footballs)
            if (ball->Name == name) return *ball;
        throw std::logic_error("no ball " + name);
    }
    // True needs all three signs together: the cost shown, the lock image enabled and the picture
    // blurred.
    bool LooksLocked(const std::string& name)
    {
        Engine::SceneObject& button = game.Object("Ball:" + name);
        const auto& lock = Ref(Ref(button.FindChild("Lock")).GetComponent<Engine::UI::Image>());
        const auto& blur = Ref(Ref(button.FindChild("Picture")).GetComponent<Engine::UI::BlurEffect>());
        return Ref(button.FindChild("Cost")).ActiveSelf() && lock.Enabled() && blur.Factor() > 0.0f;
    }
    // The wait lets the closing finish, after which the carousel is back at its start and the menu
    // can be opened again.
    void Leave()
    {
        game.Click("FootballBackButton");
        game.Seconds(1.6);
    }

    CustomGame game;
};

TEST_F(FootballMenuTest, TheButtonsAreBuiltOnceInCatalogueOrder)
{
    const auto& buttons = Menu().Buttons();
    ASSERT_EQ(buttons.size(), game.Controller().Footballs.size());
    // Checked before the first opening, so the buttons must already exist by then. The comparison
    // is with the catalogue's own ball objects, so copies or another order would fail.
    for (std::size_t i = 0; i < buttons.size(); ++i) EXPECT_EQ(Ref(buttons[i]).ball, game.Controller().Footballs[i]);
    game.OpenFootballMenu();
    EXPECT_FLOAT_EQ(game.Anchored("FootballCarousel").y, -280.0f);
    Leave();
    EXPECT_FLOAT_EQ(game.Anchored("FootballCarousel").y, Menu().ScrollViewStartPos());
    game.OpenFootballMenu();
    ASSERT_EQ(Menu().Buttons().size(), buttons.size());
    EXPECT_EQ(game.Object("FootballCarouselContent").ChildCount(), buttons.size());
}

TEST_F(FootballMenuTest, ABallUnlockedWhileTheMenuWasClosedLosesItsLockLookAtTheNextOpening)
{
    game.OpenFootballMenu();
    EXPECT_TRUE(LooksLocked("Starlight"));
    Leave();
    // Index 3 is Starlight's place in the string. Changing it doesn't touch the ball's Unlocked
    // flag; the next opening carries it over.
    game.Profile().Inventory.FootballUnlockedData[3] = '1'; // as a backend sync would
    game.OpenFootballMenu();
    EXPECT_TRUE(Ball("Starlight").Unlocked);
    EXPECT_FALSE(LooksLocked("Starlight"));
    EXPECT_TRUE(LooksLocked("Tornado"));
}

TEST_F(FootballMenuTest, AnUnlockedBallDressesTheBallModelAndIsSaved)
{
    // Index 1 is Classic, so "11" at the front makes it owned and the click below selects it
    // without the popup.
    game.Profile().Inventory.FootballUnlockedData = "1100000000000000";
    game.OpenFootballMenu();
    game.ScrollTo("Ball:Classic");
    game.Click("Ball:Classic");
    EXPECT_EQ(Ref(Menu().BallMeshRenderer).GetMaterial(), Ball("Classic").Material);
    EXPECT_EQ(Ref(Menu().BallMeshHolder).GetMesh(), Ball("Classic").Mesh);
    EXPECT_EQ(game.Profile().SelectedBallID, "Classic");
    EXPECT_EQ(nlohmann::json::parse(game.StoredProfile())["SelectedBallID"], "Classic");
}

TEST_F(FootballMenuTest, ABoughtBallIsKickedAtOnce)
{
    game.Profile().Inventory.HardCurrency = 10;
    game.OpenFootballMenu();
    game.ScrollTo("Ball:Champion");
    game.Click("Ball:Champion");
    // The popup's button isn't clickable at once, so frames are run until it is, for about three
    // seconds at most.
    ASSERT_TRUE(game.Until([&] { return game.Clickable("BuyButton"); }, 3.0));
    game.Click("BuyButton");
    EXPECT_EQ(game.Profile().Inventory.HardCurrency, 0);
    // Champion sits at index 7: the starting "1" at index 0 stays and a second one appears there,
    // while the 10 hard currency drops to 0.
    EXPECT_EQ(game.Profile().Inventory.FootballUnlockedData, "1000000100000000");
    // No further click on the ball was made, so the purchase itself must have selected it.
    EXPECT_EQ(game.Profile().SelectedBallID, "Champion");
    EXPECT_EQ(Ref(Menu().BallMeshRenderer).GetMaterial(), Ball("Champion").Material);
    EXPECT_FALSE(LooksLocked("Champion"));
}

} // namespace
