// The character menu through its widgets: the tab rules and their timing, the back number and
// name printed on the shirt and the cards keystroke by keystroke, bodies, and how it reopens.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/LogCapture.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextLabel.h"
#include "game/core/Face.h"
#include "game/ui/custom/CharacterMenuUIController.h"
#include "game/camera/CameraController.h"
#include "game/character/CharacterAnimator.h"
#include "game/ui/MainMenuUIController.h"
#include "tests/support/CustomGame.h"

namespace {

using CustomTests::CustomGame;
using CustomTests::Ref;
using CustomTests::Shown;
namespace UI = Code::Game::UI;
using Code::Game::Camera::ECameraType;

// Drives the character menu by clicking and typing on named widgets, then checks what follows in
// the scene, the live profile and the stored JSON. SetUp opens the menu and lets its carousel
// rise, so a test body starts on the settled Clothing tab. Time moves only when a test ticks
// frames, which is why the delays between a tab click and its carousel or input fields can be
// measured. The helpers look widgets up again at each call instead of keeping pointers, since a
// tab change can replace the carousel's content.
class CharacterMenuTest : public ::testing::Test {
protected:
    void SetUp() override { game.OpenCharacterMenu(); }

    UI::CharacterMenuUIController& Menu() { return Ref(game.Controller().characterMenuUIController); }
    ECameraType Camera() { return Code::Game::Camera::CameraController::Instance().CurrentActiveCamera; }
    float CarouselY() { return game.Anchored("CharacterCarousel").y; }
    bool CarouselShown() { return game.Object("CharacterCarousel").ActiveSelf(); }
    bool FieldsShown() { return game.Object("BackNumberFields").ActiveSelf(); }
    // Reads the colour of the button's target graphic: the selected tab carries the menu's
    // selectedColor, an unselected one plain white.
    glm::vec4 Tint(const char* tab) { return Ref(game.Get<Engine::UI::Button>(tab).TargetGraphic()).Color(); }
    // The printed texts on both footballers' shirts.
    std::vector<std::string> Printed(const char* print)
    {
        std::vector<std::string> texts;
        // PlayerModel comes first and the card's own model second, so an expected pair such as
        // {"7", "7"} fails if only one of the two shirts was reprinted.
        for (Engine::SceneObject* model :
             {&Ref(game.Controller().PlayerModel), &Ref(game.Controller().PlayerCardPlayerModel)})
            texts.push_back(Ref(model->FindChild(print)).GetComponent<Engine::WorldText>()->Text());
        return texts;
    }
    // Frames until the carousel starts to leave its resting place, in seconds (-1: never).
    double SecondsUntilTheCarouselRises(double limit)
    {
        // The reference is the menu's own start position, not the current height, so the carousel
        // must already be resting there when the count begins.
        const float rest = Menu().CarousselContainerStartPos();
        // A limit of 3.0 allows 180 frames; a rise first seen at frame 60 returns 1.0. Counting
        // starts after Click, which has itself used two frames, hence the 0.05 s tolerance (three
        // frames) in the tests.
        for (int frame = 1; frame <= static_cast<int>(limit * 60.0); ++frame) {
            game.Tick();
            if (CarouselY() > rest + 0.01f) return frame / 60.0;
        }
        return -1.0;
    }

    CustomGame game;
};

TEST_F(CharacterMenuTest, OpeningShowsTheClothingTabWithItsCarouselUp)
{
    EXPECT_TRUE(Shown(Menu()));
    EXPECT_EQ(Camera(), ECameraType::CLOTHING);
    EXPECT_EQ(game.Text("CharacterCarouselTitle"), "Clothing");
    EXPECT_FLOAT_EQ(CarouselY(), -280.0f);
    EXPECT_EQ(Tint("ClothingTabButton"), Menu().selectedColor);
    EXPECT_EQ(Tint("FaceTabButton"), glm::vec4(1.0f));
    EXPECT_FALSE(FieldsShown());
    EXPECT_EQ(game.Object("CharacterCarouselContent").ChildCount(), game.Controller().Clothes.size());
}

TEST_F(CharacterMenuTest, TheActiveTabDoesNothing)
{
    // The address of the first item is kept because a rebuilt carousel could look the same;
    // finding the same object afterwards shows that the click left the content alone.
    const Engine::SceneObject* first = &game.Object("CharacterCarouselContent").Child(0);
    game.Click("ClothingTabButton");
    game.Seconds(1.5);
    EXPECT_EQ(&game.Object("CharacterCarouselContent").Child(0), first);
    EXPECT_FLOAT_EQ(CarouselY(), -280.0f);
    EXPECT_EQ(Camera(), ECameraType::CLOTHING);
}

TEST_F(CharacterMenuTest, TheCarouselRisesOneSecondAfterATabClickAndTwoFromTheBackNumberTab)
{
    game.Click("FaceTabButton");
    EXPECT_EQ(Camera(), ECameraType::FACE);
    EXPECT_EQ(game.Text("CharacterCarouselTitle"), "Face");
    EXPECT_FALSE(CarouselShown());
    EXPECT_NEAR(SecondsUntilTheCarouselRises(3.0), 1.0, 0.05);
    EXPECT_TRUE(CarouselShown());
    // The rise itself takes about another second, so the resting height is checked only after this
    // wait.
    game.Seconds(1.1);
    EXPECT_FLOAT_EQ(CarouselY(), -280.0f);
    EXPECT_EQ(game.Object("CharacterCarouselContent").ChildCount(), game.Controller().Bodies.size());
    EXPECT_NO_THROW(game.Object("Body:body-8-Egypt"));

    game.Click("BackNumberTabButton");
    EXPECT_EQ(Camera(), ECameraType::BACKNBR);
    EXPECT_FALSE(CarouselShown());
    // The two waits bracket the two-second delay: at 1.9 s the fields must still be hidden, at
    // 2.05 s they must be there.
    game.Seconds(1.9);
    EXPECT_FALSE(FieldsShown());
    game.Seconds(0.15);
    EXPECT_TRUE(FieldsShown());
    EXPECT_FALSE(CarouselShown());

    game.Click("ClothingTabButton");
    EXPECT_FALSE(FieldsShown());
    // The carousel has to be back at its start before the count, otherwise the helper would take
    // the old raised position for a rise.
    EXPECT_FLOAT_EQ(CarouselY(), Menu().CarousselContainerStartPos());
    EXPECT_NEAR(SecondsUntilTheCarouselRises(3.0), 2.0, 0.05);
    EXPECT_EQ(game.Text("CharacterCarouselTitle"), "Clothing");
}

// Back to the main menu, then the Face tab within two frames: the camera has no move from the main
// view, the error is logged and the tab change ends there: no face-zoom pose on the main menu, no
// bodies rebuilt on the closing menu.
TEST_F(CharacterMenuTest, ATabClickThatMeetsACameraErrorEndsThere)
{
    // Counted while the kits are still in the carousel, to be compared once any delayed rebuild
    // would have run.
    const std::size_t kits = game.Object("CharacterCarouselContent").ChildCount();
    Engine::LogCapture log;
    game.Click("CharacterBackButton");
    EXPECT_EQ(Camera(), ECameraType::MAIN);
    game.Click("FaceTabButton");
    ASSERT_TRUE(log.Contains(Engine::LogLevel::Error, "SetFaceCamera has no move from MAIN"));
    EXPECT_EQ(Camera(), ECameraType::MAIN);
    EXPECT_FALSE(Ref(Menu().characterAnimator).GetBool("FaceZoom"));
    EXPECT_EQ(game.Text("CharacterCarouselTitle"), "Clothing");
    // Longer than both tab delays (one and two seconds), so a tab change that had carried on after
    // the error would show its effects by now.
    game.Seconds(2.5);
    EXPECT_FALSE(Ref(Menu().characterAnimator).GetBool("FaceZoom"));
    EXPECT_EQ(game.Object("CharacterCarouselContent").ChildCount(), kits);
    EXPECT_TRUE(Shown(Ref(game.Controller().MainMenuUIController)));
}

TEST_F(CharacterMenuTest, EveryKeystrokeOfTheNameIsPrintedOnTheShirtAndBothCardsAndSaved)
{
    game.Click("BackNumberTabButton");
    // The name field can take a click only once the fields have appeared, about two seconds after
    // the tab click.
    game.Seconds(2.1);
    game.Click("BackNameField");
    std::string typed;
    // Checking after each letter, with "A", "Ad" and "Ada" expected in turn, proves that printing
    // and saving don't wait for the field to lose focus.
    for (char c : std::string("Ada")) {
        game.Type(std::string(1, c));
        typed += c;
        EXPECT_EQ(game.Profile().Name, typed);
        EXPECT_EQ(Printed("BackName"), (std::vector<std::string>{typed, typed}));
        EXPECT_EQ(game.Text("MainCardPlayerName"), typed);
        EXPECT_EQ(game.Text("BigCardPlayerName"), typed);
        EXPECT_EQ(nlohmann::json::parse(game.StoredProfile())["Name"], typed);
    }
}

TEST_F(CharacterMenuTest, ClearingTheBackNumberStoresAndPrintsAnEmptyNumber)
{
    // The starting number is 14 on both shirts, so the later "7" and "" can only come from the
    // field.
    EXPECT_EQ(Printed("BackNumber"), (std::vector<std::string>{"14", "14"}));
    game.Click("BackNumberTabButton");
    game.Seconds(2.1);
    game.Click("BackNumberField");
    game.Type("7");
    EXPECT_EQ(game.Profile().BackNumber, "7");
    EXPECT_EQ(Printed("BackNumber"), (std::vector<std::string>{"7", "7"}));
    EXPECT_EQ(Ref(Menu().backNumberTabText).Text(), "7") << "the tab shows the number as typed";
    game.Backspace();
    EXPECT_EQ(game.Profile().BackNumber, "");
    EXPECT_EQ(Printed("BackNumber"), (std::vector<std::string>{"", ""}));
    // An empty number is stored and printed as an empty string; only the tab label replaces it
    // with "#", and that sign must not reach the profile.
    EXPECT_EQ(Ref(Menu().backNumberTabText).Text(), "#");
    EXPECT_EQ(nlohmann::json::parse(game.StoredProfile())["BackNumber"], "");
}

TEST_F(CharacterMenuTest, LeftFromTheBackNumberTabItReopensOnTheClothingCarousel)
{
    game.Click("BackNumberTabButton");
    game.Seconds(2.1);
    game.Click("CharacterBackButton");
    EXPECT_EQ(Camera(), ECameraType::MAIN);
    // Lets the closing finish; the main menu has to be interactable again before OpenCharacterMenu
    // can click its button.
    game.Seconds(1.6);
    EXPECT_TRUE(Shown(Ref(game.Controller().MainMenuUIController)));
    game.OpenCharacterMenu();
    EXPECT_TRUE(CarouselShown());
    EXPECT_FALSE(FieldsShown());
    EXPECT_FLOAT_EQ(CarouselY(), -280.0f);
    EXPECT_EQ(game.Text("CharacterCarouselTitle"), "Clothing");
    EXPECT_EQ(Tint("ClothingTabButton"), Menu().selectedColor);
    EXPECT_EQ(Tint("BackNumberTabButton"), glm::vec4(1.0f));
}

TEST_F(CharacterMenuTest, AnUnlockedBodyIsShownOnBothModelsAndSaved)
{
    // Unlocked before the Face tab is opened, so the click further down selects the body without a
    // purchase.
    for (auto& face : game.Controller().Bodies)
        if (face->ID == "body-3-Ghana") face->Unlocked = true;
    game.Click("FaceTabButton");
    game.Seconds(2.2);
    // Click presses at the widget's centre wherever that lies, so an item outside the carousel's
    // view has to be scrolled in first.
    game.ScrollTo("Body:body-3-Ghana");
    game.Click("Body:body-3-Ghana");
    EXPECT_EQ(game.Profile().SelectedBodyID, "body-3-Ghana");
    EXPECT_EQ(nlohmann::json::parse(game.StoredProfile())["SelectedBodyID"], "body-3-Ghana");
    for (Engine::SceneObject* model :
         {&Ref(game.Controller().PlayerModel), &Ref(game.Controller().PlayerCardPlayerModel)}) {
        EXPECT_TRUE(Ref(model->FindChild("body-3-Ghana")).ActiveSelf());
        // The body worn before must be switched off as well, or two bodies would overlap on the
        // same model.
        EXPECT_FALSE(Ref(model->FindChild("body-1-Netherlands")).ActiveSelf());
    }
}

} // namespace
