// Kits through the character menu's carousel and the purchase popup: wearing, offering, buying,
// failing to pay, cancelling, and a second offer replacing the first.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Layers.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/core/Clothing.h"
#include "game/ui/custom/ItemBuyPopupMenuUIController.h"
#include "tests/support/CustomGame.h"

namespace {

using CustomTests::CustomGame;
using CustomTests::Ref;
using CustomTests::Shown;

// Drives kits in the character menu through a CustomGame and checks what the purchase popup does
// with them. Currency or the unlock string, where a test changes it, is set on the profile before
// OpenCharacterMenu. ClickKit then picks a kit, and for a locked one WaitForPopup must succeed
// before a popup button is clicked. Outcomes are read from the live profile, the Clothing objects,
// the two player models and the stored JSON, so a change that reaches only some of them is
// noticed.
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};

class PurchaseTest : public ::testing::Test {
protected:
    Code::Game::UI::ItemBuyPopupMenuUIController& Popup() { return Ref(game.Controller().BuyItemPopupUICOntroller); }
    // Looks the kit up by its ID and throws when none matches, so a mistyped id ends the test with
    // its name instead of a bad reference.
    Code::Game::Clothing& Kit(const std::string& id)
    {
        for (auto& kit : game.Controller().Clothes)
            if (kit->ID == id) return *kit;
        throw std::logic_error("no kit " + id);
    }
    // Whether `id` is the one active "Clothing" child of both models.
    bool WornOnBothModels(const std::string& id)
    {
        const int layer = Engine::Layers::Index("Clothing");
        for (Engine::SceneObject* model :
             {&Ref(game.Controller().PlayerModel), &Ref(game.Controller().PlayerCardPlayerModel)})
            for (std::size_t i = 0; i < model->ChildCount(); ++i) {
                const Engine::SceneObject& child = model->Child(i);
                // A child's active state has to equal its name match, so one comparison catches
                // both another kit left on and the wanted kit left off. Children on other layers
                // are ignored.
                if (child.Layer() == layer && child.ActiveSelf() != (child.Name() == id)) return false;
            }
        return true;
    }
    // Parses the stored text anew on each call, so the checks see what was saved and not the
    // profile in memory.
    nlohmann::json Stored() { return nlohmann::json::parse(game.StoredProfile()); }
    void ClickKit(const std::string& id)
    {
        // The carousel is brought to the kit first, so that the click is aimed at an entry in
        // view.
        game.ScrollTo("Kit:" + id);
        game.Click("Kit:" + id);
    }
    void WaitForPopup()
    {
        // The popup being shown is not enough: its buy button must also take clicks, or the next
        // step could press too early. ASSERT_TRUE returns from the function it stands in, which is
        // why this helper is void.
        ASSERT_TRUE(game.Until([&] { return Shown(Popup()) && game.Clickable("BuyButton"); }, 3.0));
    }

    CustomGame game;
};

TEST_F(PurchaseTest, AnUnlockedKitIsWornOnBothModelsAtOnceAndSaved)
{
    // One character stands for one kit, in the order of the number in the id: the ones at the
    // first and third places open kits 1 and 3, so clothing-3-Italy is already owned.
    game.Profile().Inventory.ClothingUnlockedData = "1010000000000000";
    game.OpenCharacterMenu();
    ClickKit("clothing-3-Italy");
    EXPECT_EQ(game.Profile().SelectedClothingID, "clothing-3-Italy");
    EXPECT_TRUE(WornOnBothModels("clothing-3-Italy"));
    EXPECT_EQ(Stored()["SelectedClothingID"], "clothing-3-Italy");
    EXPECT_FALSE(Shown(Popup()));
}

// One expected popup: soft says which of the two price rows must be on, and the other must then be
// off.
struct Offer {
    const char* id;
    bool soft;
    const char* price;
};

TEST_F(PurchaseTest, ALockedKitOffersItsPriceInItsCurrency)
{
    game.OpenCharacterMenu();
    for (const Offer& offer :
         {Offer{"clothing-2-Netherlands", true, "2000"}, Offer{"clothing-13-Golden", false, "16"}}) {
        ClickKit(offer.id);
        WaitForPopup();
        EXPECT_EQ(game.Text("BuyPopupTitle"), Kit(offer.id).Name);
        EXPECT_EQ(Ref(Popup().buyButton).Label()->Text(), "Buy");
        EXPECT_EQ(game.Object("BuyPopupSoftPrice").ActiveSelf(), offer.soft) << offer.id;
        EXPECT_EQ(game.Object("BuyPopupHardPrice").ActiveSelf(), !offer.soft) << offer.id;
        EXPECT_FALSE(game.Object("BuyPopupQuestion").ActiveSelf());
        EXPECT_EQ(game.Text(offer.soft ? "BuyPopupSoftPriceText" : "BuyPopupHardPriceText"), offer.price);
        EXPECT_EQ(Engine::UI::RectTransform::Of(game.Object("BuyPopupPicture")).SizeDelta(), glm::vec2(300.0f, 300.0f));
        game.Click("CancelButton");
        // Gives the popup time to close before the next kit is clicked behind it.
        game.Seconds(0.6);
    }
    // Two offers opened and cancelled leave only the first kit unlocked.
    EXPECT_EQ(game.Profile().Inventory.ClothingUnlockedData, "1000000000000000");
}

TEST_F(PurchaseTest, TheExactPriceBuysTheKitLeavesNothingAndWearsIt)
{
    // Exactly the price, to test the boundary: 2000 - 2000 leaves 0, and the purchase must still
    // go through.
    game.Profile().Inventory.SoftCurrency = 2000;
    game.OpenCharacterMenu();
    ClickKit("clothing-2-Netherlands");
    WaitForPopup();
    game.Click("BuyButton");
    EXPECT_EQ(game.Profile().Inventory.SoftCurrency, 0);
    EXPECT_EQ(game.Profile().Inventory.ClothingUnlockedData, "1100000000000000");
    EXPECT_TRUE(Kit("clothing-2-Netherlands").Unlocked);
    EXPECT_TRUE(WornOnBothModels("clothing-2-Netherlands"));
    EXPECT_EQ(Stored()["Inventory"]["ClothingUnlockedData"], "1100000000000000");
    EXPECT_EQ(Stored()["Inventory"]["SoftCurrency"], 0);
    EXPECT_EQ(Stored()["SelectedClothingID"], "clothing-2-Netherlands");
    EXPECT_FALSE(game.Object("Kit:clothing-2-Netherlands").FindChild("Cost")->ActiveSelf());
    // The purchase and its saving are checked before this wait; only the popup's closing is given
    // time.
    game.Seconds(0.6);
    EXPECT_FALSE(Shown(Popup()));
}

TEST_F(PurchaseTest, OneBelowThePriceBlinksTheHardPriceRedSevenTimesAndChangesNothing)
{
    // One short of the price of 16.
    game.Profile().Inventory.HardCurrency = 15;
    game.OpenCharacterMenu();
    ClickKit("clothing-13-Golden");
    WaitForPopup();
    // Taken once the popup is up, so that anything saved while the menu opened does not count as a
    // change made by the failed purchase.
    const std::string before = game.StoredProfile();
    game.Click("BuyButton");
    auto& price = game.Get<Engine::UI::TextLabel>("BuyPopupHardPriceText");
    int blinks = 0;
    bool red = price.Color() == kRed;
    for (int frame = 0; frame < 150; ++frame) {
        game.Tick();
        const bool nowRed = price.Color() == kRed;
        // Only the step from another colour to red counts, so a blink lasting several frames is
        // counted once.
        if (nowRed && !red) ++blinks;
        red = nowRed;
    }
    EXPECT_EQ(blinks, 7);
    EXPECT_EQ(price.Color(), kWhite);
    EXPECT_EQ(game.Profile().Inventory.HardCurrency, 15);
    EXPECT_FALSE(Kit("clothing-13-Golden").Unlocked);
    EXPECT_EQ(game.StoredProfile(), before);
    EXPECT_TRUE(Shown(Popup()));
}

TEST_F(PurchaseTest, CancelNeitherUnlocksNorCharges)
{
    game.Profile().Inventory.SoftCurrency = 9000;
    game.OpenCharacterMenu();
    ClickKit("clothing-4-Germany");
    WaitForPopup();
    game.Click("CancelButton");
    game.Seconds(1.2);
    EXPECT_FALSE(Shown(Popup()));
    EXPECT_EQ(game.Profile().Inventory.SoftCurrency, 9000);
    EXPECT_FALSE(Kit("clothing-4-Germany").Unlocked);
    EXPECT_EQ(game.Profile().SelectedClothingID, "clothing-1-Netherlands");
}

TEST_F(PurchaseTest, ASecondOfferReplacesTheFirstSoOnlyTheSecondIsBought)
{
    // Enough for both kits, so a purchase of both would show: 10000 - 3000 leaves 7000, while
    // paying 2000 more for the first would leave 5000.
    game.Profile().Inventory.SoftCurrency = 10000;
    game.OpenCharacterMenu();
    ClickKit("clothing-2-Netherlands");
    WaitForPopup();
    // The second kit asks while the first offer is still on screen.
    game.Get<Engine::UI::Button>("Kit:clothing-3-Italy").OnClick().Invoke();
    game.Tick(2);
    EXPECT_EQ(game.Text("BuyPopupTitle"), "Azzurri");
    // A listener left over from the first offer would make one press buy both kits, so exactly one
    // may remain.
    EXPECT_EQ(Ref(Popup().buyButton).OnClick().ListenerCount(), 1u);
    game.Click("BuyButton");
    EXPECT_EQ(game.Profile().Inventory.SoftCurrency, 7000);
    EXPECT_EQ(game.Profile().Inventory.ClothingUnlockedData, "1010000000000000");
    EXPECT_FALSE(Kit("clothing-2-Netherlands").Unlocked);
    EXPECT_TRUE(WornOnBothModels("clothing-3-Italy"));
}

} // namespace
