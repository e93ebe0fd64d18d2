// What the footballers and the ball wear at start-up, and the kits' and balls' unlock flags that
// follow the profile's unlock strings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/core/Clothing.h"
#include "game/core/Country.h"
#include "game/core/Football.h"
#include "game/ui/custom/FootballMenuUIController.h"
#include "tests/support/CustomGame.h"

namespace {

using CustomTests::CustomGame;
using CustomTests::Ref;

// Lists the names of the model's direct children on one layer that are switched on, in child
// order. ActiveSelf looks at the child's own flag, so a variant counts even while a parent is
// hidden.
std::vector<std::string> Active(Engine::SceneObject& model, const char* layer)
{
    std::vector<std::string> names;
    const int index = Engine::Layers::Index(layer);
    for (std::size_t i = 0; i < model.ChildCount(); ++i)
        if (model.Child(i).Layer() == index && model.Child(i).ActiveSelf()) names.push_back(model.Child(i).Name());
    return names;
}

// The footballer in the scene and the one on the player card are separate models, and the tests
// expect both to wear the same things.
std::vector<Engine::SceneObject*> Models(Code::Game::GameController& c)
{
    return {&Ref(c.PlayerModel), &Ref(c.PlayerCardPlayerModel)};
}

Engine::MeshRenderer& BallModel(Code::Game::GameController& c)
{
    return Ref(Ref(c.FootballMenuUIController).BallMeshRenderer);
}

// The ball is checked by material and mesh, both of which must be those of the first football in
// the catalogue.
TEST(AppearanceTest, ANewProfileWearsTheDefaultBodyAndKitOnBothModelsAndKicksTheOldBall)
{
    CustomGame game;
    Code::Game::GameController& c = game.Controller();
    for (Engine::SceneObject* model : Models(c)) {
        EXPECT_EQ(Active(*model, "Body"), std::vector<std::string>{"body-1-Netherlands"}) << model->Name();
        EXPECT_EQ(Active(*model, "Clothing"), std::vector<std::string>{"clothing-1-Netherlands"}) << model->Name();
    }
    ASSERT_FALSE(c.Footballs.empty());
    EXPECT_EQ(c.Footballs.front()->Name, "Old ball");
    EXPECT_EQ(BallModel(c).GetMaterial(), c.Footballs.front()->Material);
    EXPECT_EQ(BallModel(c).GetMesh(), c.Footballs.front()->Mesh);
}

TEST(AppearanceTest, AKitThatNamesNoVariantLeavesNoKitOnAndTheBodyAsChosen)
{
    // The argument false holds back the start, so the profile can be stored first and is then read
    // by Start as a saved one.
    CustomGame game(false);
    game.Store("_playerData", R"({"SelectedClothingID": "clothing-99-Nowhere", "SelectedBodyID": "body-3-Ghana"})");
    game.Start();
    for (Engine::SceneObject* model : Models(game.Controller())) {
        EXPECT_TRUE(Active(*model, "Clothing").empty()) << model->Name();
        EXPECT_EQ(Active(*model, "Body"), std::vector<std::string>{"body-3-Ghana"}) << model->Name();
    }
}

TEST(AppearanceTest, UnlockFlagsFollowTheUnlockStringsInBothDirections)
{
    CustomGame game;
    Code::Game::GameController& c = game.Controller();
    // Everything is unlocked first, so the update has to lock kits as well as unlock them.
    for (auto& kit : c.Clothes) kit->Unlocked = true;
    // Each character stands for the item with that index: "1010..." unlocks kits 0 and 2, and
    // "0001..." in the next line unlocks football 3 alone.
    c.PlayerData.Inventory.ClothingUnlockedData = "1010000000000000";
    c.PlayerData.Inventory.FootballUnlockedData = "0001000000000000";
    c.UpdateClothing();
    c.UpdateFootballs();
    // Compares through the item's own index and not its place in the list, since the two need not
    // agree.
    for (const auto& kit : c.Clothes)
        EXPECT_EQ(kit->Unlocked, kit->UnlockedDataIndex == 0 || kit->UnlockedDataIndex == 2) << kit->ID;
    for (const auto& ball : c.Footballs) EXPECT_EQ(ball->Unlocked, ball->UnlockedDataIndex == 3) << ball->Name;
}

TEST(AppearanceTest, TheFirstOfTwoBallsOfOneNameDressesTheBallAndAnUnknownNameChangesNothing)
{
    CustomGame game;
    Code::Game::GameController& c = game.Controller();
    // The twin keeps the name of football 2 but takes the material of football 4, and goes to the
    // end of the list. If the search took the last match, the ball would show material 4 and the
    // check would fail.
    auto twin = std::make_shared<Code::Game::Football>(*c.Footballs[2]);
    twin->Material = c.Footballs[4]->Material;
    c.Footballs.push_back(twin);
    c.PlayerData.SelectedBallID = c.Footballs[2]->Name;
    c.PlayerData.SetCorrectBall();
    EXPECT_EQ(BallModel(c).GetMaterial(), c.Footballs[2]->Material);

    // The ball already wears football 2, so an unknown name must leave that material in place and
    // not clear it or fall back to the first ball.
    c.PlayerData.SelectedBallID = "No such ball";
    c.PlayerData.SetCorrectBall();
    EXPECT_EQ(BallModel(c).GetMaterial(), c.Footballs[2]->Material);
}

// Countries are counted exactly, while the other lists have only a minimum, so content can be
// added to them without touching this test.
TEST(AppearanceTest, TheCatalogueHoldsTheContentTheGameShipsWith)
{
    CustomGame game;
    Code::Game::GameController& c = game.Controller();
    EXPECT_EQ(c.Countries.size(), 24u);
    EXPECT_GE(c.Bodies.size(), 6u);
    EXPECT_GE(c.Clothes.size(), 12u);
    EXPECT_GE(c.Footballs.size(), 8u);
    EXPECT_GE(c.PlayercardBackgrounds.size(), 6u);
    // A country's place in the list must equal its code, from 0 to 23, so the order of the list
    // matters.
    for (int code = 0; code < 24; ++code)
        EXPECT_EQ(static_cast<int>(c.Countries[static_cast<std::size_t>(code)]->CountryCode), code);
    for (const auto& country : c.Countries) {
        // Stops before the width is read if a country has no texture.
        ASSERT_TRUE(country->Texture) << country->Name;
        EXPECT_EQ(country->Texture->Width(), 150) << country->Name;
    }
    // The first kit is the one a new profile wears, so it has to be index 0 and unlocked from the
    // start.
    EXPECT_EQ(c.Clothes.front()->ID, "clothing-1-Netherlands");
    EXPECT_EQ(c.Clothes.front()->UnlockedDataIndex, 0);
    EXPECT_TRUE(c.Clothes.front()->Unlocked);
    // At least one kit must not be priced in soft currency; which one is left open.
    bool anyHard = false;
    for (const auto& kit : c.Clothes) anyHard = anyHard || !kit->UseSoftCurrency;
    EXPECT_TRUE(anyHard);
}

} // namespace
