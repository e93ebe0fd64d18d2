// The player-card menu through its widgets: both cards from the profile, the two carousels and
// their slides, home countries and card backgrounds through the popup, and what a restart keeps.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/render/Camera.h"
#include "engine/render/PngFile.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/core/Country.h"
#include "game/core/Face.h"
#include "game/core/PlayercardBackground.h"
#include "game/ui/custom/CosmeticUnlocks.h"
#include "game/ui/custom/ItemBuyPopupMenuUIController.h"
#include "game/ui/custom/ItemPicture.h"
#include "game/ui/custom/Playercard.h"
#include "game/ui/custom/PlayercardMenuUIController.h"
#include "game/ui/custom/ShareButton.h"
#include "tests/support/CustomGame.h"

namespace {

using CustomTests::CustomGame;
using CustomTests::Ref;
using CustomTests::Shown;
namespace UI = Code::Game::UI;

// Checks the player cards, the menu's countries and backgrounds carousels, the shared purchase
// popup, sharing and the camera that films the card's footballer. Most tests open the menu from
// the main menu, raise a carousel with ShowCarousel and send an item to the popup with ClickItem,
// then compare the profile with what the cards display. The main menu's card and the big card must
// agree, so Cards() hands out both. Currency is set on the live profile before a purchase, and the
// restart test reads everything back from the same data folder.
class PlayercardMenuTest : public ::testing::Test {
protected:
    UI::PlayercardMenuUIController& Menu() { return Ref(game.Controller().PlayercardMenuUIController); }
    UI::ItemBuyPopupMenuUIController& Popup() { return Ref(game.Controller().BuyItemPopupUICOntroller); }
    std::vector<UI::Playercard*> Cards()
    {
        return {&Ref(game.Controller().mainMenuCard), &Ref(game.Controller().bigPlayerCard)};
    }
    float CardY() { return game.Anchored("BigPlayercardHolder").y; }
    float ScrollY() { return game.Anchored("PlayercardCarousel").y; }
    // Looks up by display name and throws on an unknown one, so a renamed country fails with a
    // clear message instead of a null access.
    Code::Game::Country& CountryNamed(const std::string& name)
    {
        for (auto& c : game.Controller().Countries)
            if (c->Name == name) return *c;
        throw std::logic_error("no country " + name);
    }
    std::shared_ptr<Code::Game::PlayercardBackground> Background(const std::string& name)
    {
        for (auto& bg : game.Controller().PlayercardBackgrounds)
            if (bg->Name == name) return bg;
        throw std::logic_error("no background " + name);
    }
    // Meant for items that lead to the popup, as it waits for a clickable buy button; an unlocked
    // background is clicked directly instead. A failed ASSERT here leaves only this helper, and
    // the calling test goes on.
    void ClickItem(const std::string& name)
    {
        game.ScrollTo(name);
        game.Click(name);
        ASSERT_TRUE(game.Until([&] { return game.Clickable("BuyButton"); }, 3.0));
    }
    void ShowCarousel(const char* button)
    {
        // 2.2 s covers the slower case, in which the scroll view first drops for a second and then
        // takes another to rise.
        game.Click(button);
        game.Seconds(2.2);
    }

    CustomGame game;
};

TEST_F(PlayercardMenuTest, BothCardsShowTheProfileAsPlainNumbers)
{
    // This is the live profile, not a copy; the cards are checked after SavePlayerData has been
    // called on these edits.
    Code::Game::PlayerData& p = game.Profile();
    p.Name = "Kim";
    p.Statistics.Level = 3;
    p.Statistics.TopDistance = 0;
    // Five digits would reveal a thousands separator or a unit; the zeros elsewhere check that a
    // zero is printed and not left blank.
    p.Statistics.TopHeight = 12345;
    p.Statistics.TopSpeed = 48;
    p.Statistics.Accuracy = 0;
    game.Controller().SavePlayerData();
    for (const char* card : {"MainCard", "BigCard"}) {
        const std::string c = card;
        EXPECT_EQ(game.Text(c + "PlayerName"), "Kim") << card;
        EXPECT_EQ(game.Text(c + "PlayerLevel"), "3") << card;
        EXPECT_EQ(game.Text(c + "TopDistance"), "0") << card;
        EXPECT_EQ(game.Text(c + "TopHeight"), "12345") << card;
        EXPECT_EQ(game.Text(c + "TopSpeed"), "48") << card;
        EXPECT_EQ(game.Text(c + "Goals"), "0") << card;
    }
    for (UI::Playercard* card : Cards()) EXPECT_EQ(Ref(card->Country).Shown(), CountryNamed("Netherlands").Texture);
}

TEST_F(PlayercardMenuTest, ACarouselRaisesTheCardToMinus100AndTheScrollViewToMinus165)
{
    game.OpenPlayercardMenu();
    // The start height comes from the menu rather than from a fixed number, and serves again at
    // the end to show that reopening resets the card.
    const float cardStart = Menu().PlayercardStartPos();
    EXPECT_FLOAT_EQ(CardY(), cardStart);
    EXPECT_FALSE(game.Object("PlayercardCarousel").ActiveSelf());

    game.Click("CountriesButton");
    EXPECT_TRUE(game.Object("PlayercardCarousel").ActiveSelf());
    EXPECT_EQ(game.Text("PlayercardCarouselTitle"), "Countries");
    // The button of the carousel on show is disabled, and choosing the other carousel enables it
    // again.
    EXPECT_FALSE(Ref(Menu().CountrySelect).Interactable());
    game.Seconds(1.05);
    EXPECT_FLOAT_EQ(CardY(), -100.0f);
    EXPECT_FLOAT_EQ(ScrollY(), -165.0f);
    EXPECT_NO_THROW(game.Object("Country:Wales"));

    // While it is up, the countries button does not react.
    const Engine::SceneObject* firstFlag = &game.Object("Country:Netherlands");
    game.Click("CountriesButton");
    game.Seconds(1.2);
    EXPECT_EQ(&game.Object("Country:Netherlands"), firstFlag);

    // The backgrounds first drop the scroll view for a second, then rise; the card stays up.
    game.Click("CardBackgroundsButton");
    EXPECT_TRUE(Ref(Menu().CountrySelect).Interactable());
    EXPECT_EQ(game.Text("PlayercardCarouselTitle"), "Card Backgrounds");
    game.Seconds(0.5);
    EXPECT_LT(ScrollY(), -165.0f);
    EXPECT_FLOAT_EQ(CardY(), -100.0f);
    // The flags stay in the scroll view while it falls; the backgrounds replace them only at the
    // bottom, so the swap happens out of the raised position.
    EXPECT_NO_THROW(game.Object("Country:Netherlands"));
    // Just past the one-second drop, the new items exist although the view has yet to rise.
    game.Seconds(0.55);
    EXPECT_NO_THROW(game.Object("Background:Sunset"));
    game.Seconds(1.05);
    EXPECT_FLOAT_EQ(ScrollY(), -165.0f);
    EXPECT_FLOAT_EQ(CardY(), -100.0f);

    // Leaving and coming back shows the card at its start and no carousel.
    game.Click("PlayercardBackButton");
    game.Seconds(0.6);
    game.OpenPlayercardMenu();
    EXPECT_FLOAT_EQ(CardY(), cardStart);
    EXPECT_FLOAT_EQ(ScrollY(), Menu().ScrollViewStartPos());
    EXPECT_FALSE(game.Object("PlayercardCarousel").ActiveSelf());
}

TEST_F(PlayercardMenuTest, ACountryAsksToConfirmAndSetsTheFlagOnBothCardsFreeOfCharge)
{
    game.OpenPlayercardMenu();
    ShowCarousel("CountriesButton");
    ClickItem("Country:Spain");
    EXPECT_EQ(game.Text("BuyPopupQuestionText"), "Are you sure you want to set Spain as your home country?");
    EXPECT_EQ(Ref(Popup().buyButton).Label()->Text(), "Set");
    // A country has no price, so both price widgets are hidden and the question takes their place.
    EXPECT_FALSE(game.Object("BuyPopupSoftPrice").ActiveSelf());
    EXPECT_FALSE(game.Object("BuyPopupHardPrice").ActiveSelf());
    EXPECT_TRUE(game.Object("BuyPopupQuestion").ActiveSelf());

    // With nothing in the purse, a charge could not be paid, so the flag change below has to be
    // free.
    ASSERT_EQ(game.Profile().Inventory.SoftCurrency, 0);
    game.Click("BuyButton");
    EXPECT_EQ(game.Profile().Country, Code::Game::ECountry::SP);
    for (UI::Playercard* card : Cards()) EXPECT_EQ(Ref(card->Country).Shown(), CountryNamed("Spain").Texture);
    // The country is stored as its enum number, 18 for SP. Renumbering ECountry would therefore
    // change the meaning of profiles already saved.
    EXPECT_EQ(nlohmann::json::parse(game.StoredProfile())["Country"], 18);
    EXPECT_EQ(game.Profile().Inventory.SoftCurrency, 0);
}

TEST_F(PlayercardMenuTest, ACardBackgroundOffersACardShapedPictureAndABallASquareOne)
{
    game.OpenPlayercardMenu();
    ShowCarousel("CardBackgroundsButton");
    ClickItem("Background:Sunset");
    // The same popup picture serves both offers, so this reference stays good for the ball further
    // down. The ball must set size and position again, or it would inherit the card's 300 x 425
    // shape and its offset of 74.
    auto& picture = Engine::UI::RectTransform::Of(game.Object("BuyPopupPicture"));
    EXPECT_EQ(picture.SizeDelta(), glm::vec2(300.0f, 425.0f));
    EXPECT_EQ(picture.AnchoredPosition(), glm::vec2(0.0f, 74.0f));
    EXPECT_EQ(game.Text("BuyPopupSoftPriceText"), "2500");
    game.Click("CancelButton");
    // Gives the popup time to close, so that the back button under it can be clicked.
    game.Seconds(0.6);
    game.Click("PlayercardBackButton");
    game.Seconds(0.6);

    game.OpenFootballMenu();
    ClickItem("Ball:Classic");
    EXPECT_EQ(picture.SizeDelta(), glm::vec2(300.0f, 300.0f));
    EXPECT_EQ(picture.AnchoredPosition(), glm::vec2(0.0f, 0.0f));
}

TEST_F(PlayercardMenuTest, ABoughtBackgroundIsShownOnBothCardsAndAClickOnAnUnlockedOneChoosesIt)
{
    // Exactly the price of Sunset, so the balance must end at 0.
    game.Profile().Inventory.SoftCurrency = 2500;
    game.OpenPlayercardMenu();
    for (UI::Playercard* card : Cards()) EXPECT_EQ(Ref(card->Background).Shown(), Background("Stadium Night")->Texture);
    ShowCarousel("CardBackgroundsButton");
    ClickItem("Background:Sunset");
    game.Click("BuyButton");
    EXPECT_EQ(game.Profile().Inventory.SoftCurrency, 0);
    EXPECT_TRUE(Background("Sunset")->Unlocked);
    for (UI::Playercard* card : Cards()) EXPECT_EQ(Ref(card->Background).Shown(), Background("Sunset")->Texture);
    // The popup has to be gone before the next click, which is aimed at the carousel behind it.
    game.Seconds(0.6);

    game.ScrollTo("Background:Stadium Night");
    game.Click("Background:Stadium Night");
    // An owned background is applied straight from the carousel, without asking.
    EXPECT_FALSE(Shown(Popup()));
    for (UI::Playercard* card : Cards()) EXPECT_EQ(Ref(card->Background).Shown(), Background("Stadium Night")->Texture);
    EXPECT_EQ(UI::CosmeticUnlocks::Instance().SelectedBackground(), "Stadium Night");
}

TEST_F(PlayercardMenuTest, ARestartKeepsBoughtBodiesAndBackgroundsAndTheChosenBackground)
{
    // 2500 pays for the Sunset background and 3000 for the Spanish body; the 0 asserted before the
    // restart confirms that both purchases went through.
    game.Profile().Inventory.SoftCurrency = 2500 + 3000;
    game.OpenPlayercardMenu();
    ShowCarousel("CardBackgroundsButton");
    ClickItem("Background:Sunset");
    game.Click("BuyButton");
    game.Seconds(0.6);
    game.Click("PlayercardBackButton");
    game.Seconds(0.6);
    game.OpenCharacterMenu();
    game.Click("FaceTabButton");
    game.Seconds(2.2);
    ClickItem("Body:body-2-Spain");
    game.Click("BuyButton");
    ASSERT_EQ(game.Profile().Inventory.SoftCurrency, 0);
    // Taken after both purchases, so its field count can be compared with that of the document
    // found after the restart.
    const std::string document = game.StoredProfile();

    // Restart destroys the old scene and builds a new one, so references into it end here. The
    // lookups below go through game.Controller() again for that reason.
    game.Restart();
    auto body = [&] {
        for (auto& face : game.Controller().Bodies)
            if (face->ID == "body-2-Spain") return face;
        throw std::logic_error("no body");
    };
    EXPECT_TRUE(body()->Unlocked);
    EXPECT_TRUE(Background("Sunset")->Unlocked);
    // A background that wasn't bought must stay locked, which rules out a restore that simply
    // unlocks everything.
    EXPECT_FALSE(Background("Lava")->Unlocked);
    EXPECT_EQ(game.Profile().SelectedBodyID, "body-2-Spain");
    for (UI::Playercard* card : Cards()) EXPECT_EQ(Ref(card->Background).Shown(), Background("Sunset")->Texture);
    // The profile document keeps exactly its own fields.
    const nlohmann::json stored = nlohmann::json::parse(game.StoredProfile());
    // Bought bodies and backgrounds survive the restart, yet their lists must not appear in the
    // profile document.
    EXPECT_FALSE(stored.contains("Bodies"));
    EXPECT_FALSE(stored.contains("PlayercardBackgrounds"));
    EXPECT_EQ(stored.size(), nlohmann::json::parse(document).size());
}

TEST_F(PlayercardMenuTest, TheShareButtonCapturesTheBigCardAndHandsItToTheShareSheet)
{
    game.OpenPlayercardMenu();
    // Raises the card before sharing, so the picture is taken with the card away from its starting
    // height.
    game.Click("CountriesButton");
    game.Seconds(1.1);
    game.Click("ShareButton");
    // One more frame after the click, so that the capture and the hand-over are done before the
    // files are inspected.
    game.Tick();
    Engine::PlatformServices& platform = game.Platform();
    const std::filesystem::path file = platform.GetFolders().TemporaryCacheFolder() / "Shared img.png";
    ASSERT_EQ(platform.GetShareSheet().SharedFiles().size(), 1u);
    EXPECT_EQ(platform.GetShareSheet().SharedFiles().front(), file);
    const auto png = Engine::PngFile::Read(file.string());
    ASSERT_TRUE(png);
    // The card's 560 x 793 units on a 540 x 960 window (half a pixel a unit), measured at the
    // first frame and kept while the card has risen.
    const auto& share = Ref(Menu().shareButton);
    EXPECT_EQ(png->Width(), share.Width());
    EXPECT_EQ(png->Height(), share.Height());
    EXPECT_NEAR(share.Width(), 280, 1);
    // 793 units at half a pixel each make 396.5, so the tolerance of one accepts rounding either
    // way; the width comes to 280.
    EXPECT_NEAR(share.Height(), 396, 1);
}

TEST_F(PlayercardMenuTest, TheCardsFootballerIsFilmedOnlyWhileACardCanBeSeen)
{
    auto& camera = game.Get<Engine::Camera>("PlayercardCamera");
    game.Seconds(0.3);
    EXPECT_TRUE(camera.Enabled()); // the main menu's card
    game.OpenCharacterMenu();
    // No card is visible in the character menu, so the camera has to be off there.
    EXPECT_FALSE(camera.Enabled());
    game.Click("CharacterBackButton");
    game.Seconds(1.2);
    game.Click("PlayercardButton");
    game.Tick(2);
    EXPECT_TRUE(camera.Enabled());
}

TEST_F(PlayercardMenuTest, TheCardsFootballerIsFilmedThirtyTimesASecondAndAtOnceWhenACardShows)
{
    auto& camera = game.Get<Engine::Camera>("PlayercardCamera");
    game.Seconds(0.3);
    int pictures = 0;
    for (int frame = 0; frame < 60; ++frame) { // a second at 60 frames a second
        game.Tick(1);
        // A frame counts as filmed only if the camera is enabled and not holding its last picture.
        // At 60 frames a second, 30 pictures mean every second frame; the tolerance of one allows
        // for where the count begins.
        if (camera.Enabled() && !camera.HoldsPicture()) ++pictures;
    }
    EXPECT_NEAR(pictures, 30, 1);

    game.OpenCharacterMenu();
    game.Click("CharacterBackButton");
    // Steps one frame at a time, up to ten seconds, to stop on the first frame with the camera on.
    // A longer fixed wait would miss whether that very frame was filmed.
    for (int frame = 0; frame < 600 && !camera.Enabled(); ++frame) game.Tick(1);
    // The loop also ends when its limit runs out, so this makes sure that the camera did come on.
    ASSERT_TRUE(camera.Enabled());
    EXPECT_FALSE(camera.HoldsPicture()); // the card that came back shows its footballer now
}

} // namespace
