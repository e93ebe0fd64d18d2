/*
 * Drives pointer presses, moves and releases through two overlapping screens and checks which
 * button's listeners run. The Screens fixture builds a menu and, after it and therefore above it,
 * an overlay, each with a counter fed by its button. Raycaster, group flags and alpha decide
 * together whether a press reaches a button, is swallowed on the way or falls through to the
 * screen below. Both screens start enabled, so tests about the menu alone first call
 * ShowOverlay(false).
 */
#include "UiFixture.h"
#include "engine/ui/TextLabel.h"

namespace UiTest {
namespace {

// Two screens stacked on one canvas, each with its own raycaster and panel group, like the game's
// screens; the overlay covers the menu.
struct Screens : UiFixture {
    int menuClicks = 0;
    int overlayClicks = 0;
    Engine::SceneObject* menu = nullptr;
    Engine::SceneObject* overlay = nullptr;
    Button* menuButton = nullptr;
    Button* overlayButton = nullptr;

    Screens()
    {
        menu = &Rect("Menu", nullptr, {1080, 1920});
        menu->AddComponent<InputRaycaster>();
        menu->AddComponent<PanelGroup>();
        menuButton = &MakeButton("Play", menu, {400, 200}, {0, 0}, &menuClicks);
        overlay = &Rect("Overlay", nullptr, {1080, 1920});
        overlay->AddComponent<InputRaycaster>();
        overlay->AddComponent<PanelGroup>();
        overlay->AddComponent<Image>().SetColor({0, 0, 0, 0.5f}); // the dimmed background catches rays
        overlayButton = &MakeButton("Close", overlay, {200, 200}, {0, -500}, &overlayClicks);
        // One tick lets the UI system see the finished tree before a test sends input.
        Frames(1);
    }

    // Switches the three settings together: the group's interactability, its alpha and the
    // raycaster. Alpha alone would not do, since a faint overlay still takes clicks.
    void ShowOverlay(bool shown)
    {
        overlay->GetComponent<PanelGroup>()->SetInteractable(shown);
        overlay->GetComponent<PanelGroup>()->SetAlpha(shown ? 1.0f : 0.0f);
        overlay->GetComponent<InputRaycaster>()->SetEnabled(shown);
    }
};

TEST_F(Screens, ClicksRouteOnlyThroughEnabledRaycastersOfInteractableGroups)
{
    struct Case {
        const char* what;
        bool overlayRaycaster;
        bool overlayInteractable;
        float overlayAlpha;
        bool menuRaycaster;
        bool menuInteractable;
        int menuClicks;    // after clicking the menu's button position
        int overlayClicks; // after clicking the overlay's button
    };
    // The rows separate two roles: the raycaster decides whether a screen stops rays, the group
    // whether its buttons react. With the overlay's raycaster on and its group not interactable,
    // both counters therefore stay 0.
    const Case cases[] = {
        {"overlay hidden: the menu takes clicks", false, false, 0.0f, true, true, 1, 0},
        {"overlay shown: its background blocks the menu", true, true, 1.0f, true, true, 0, 1},
        {"faint overlay still interactable: still takes clicks", true, true, 0.3f, true, true, 0, 1},
        {"overlay raycaster on but not interactable: blocks, no click", true, false, 1.0f, true, true, 0, 0},
        {"menu raycaster off: nothing", false, false, 0.0f, false, true, 0, 0},
        {"menu group not interactable: no click", false, false, 0.0f, true, false, 0, 0},
    };
    // The cases share one scene, so each sets all five switches and clears both counters;
    // otherwise a row would inherit the state of the one before.
    for (const Case& c : cases) {
        overlay->GetComponent<InputRaycaster>()->SetEnabled(c.overlayRaycaster);
        overlay->GetComponent<PanelGroup>()->SetInteractable(c.overlayInteractable);
        overlay->GetComponent<PanelGroup>()->SetAlpha(c.overlayAlpha);
        menu->GetComponent<InputRaycaster>()->SetEnabled(c.menuRaycaster);
        menu->GetComponent<PanelGroup>()->SetInteractable(c.menuInteractable);
        menuClicks = 0;
        overlayClicks = 0;
        // The two targets do not overlap. Play covers y 430 to 530 in pixels and Close y 180 to
        // 280, so a click on Play's centre can meet the overlay's background but not its button.
        Click(Centre(menuButton->Object()));
        Click(Centre(overlayButton->Object()));
        EXPECT_EQ(menuClicks, c.menuClicks) << c.what;
        EXPECT_EQ(overlayClicks, c.overlayClicks) << c.what;
    }
}

TEST_F(Screens, InputThatDoesNotBlockLetsRaysThrough)
{
    // The overlay stays visible with its raycaster on; this flag alone lets the ray pass to the
    // menu.
    overlay->GetComponent<PanelGroup>()->SetBlocksInput(false);
    Click(Centre(menuButton->Object()));
    EXPECT_EQ(menuClicks, 1);
}

TEST_F(Screens, ClickNeedsPressAndReleaseOverTheSameButton)
{
    ShowOverlay(false);
    auto& other = MakeButton("Settings", menu, {200, 200}, {0, 600}, nullptr);
    int otherClicks = 0;
    // Added here because MakeButton got a null counter and so attached no listener.
    other.OnClick().AddListener([&] { ++otherClicks; });
    Frames(1);
    const glm::vec2 play = Centre(menuButton->Object());

    Press(play);
    EXPECT_EQ(menuClicks, 0) << "nothing on press";
    EXPECT_EQ(menuButton->State(), ButtonState::Pressed);
    MoveTo(Centre(other.Object()));
    ReleasePointer();
    EXPECT_EQ(menuClicks, 0) << "released over another button";
    EXPECT_EQ(otherClicks, 0) << "pressed elsewhere";

    Press(play);
    // 600 pixels to the right is beyond the 540-pixel screen too. Leaving does not cancel the
    // press as long as the pointer is back before the release.
    MoveTo(play + glm::vec2(600, 0)); // off the button...
    MoveTo(play);                     // ...and back
    ReleasePointer();
    EXPECT_EQ(menuClicks, 1) << "press and release over it";
    // Highlighted rather than idle, because the pointer still rests over the button after the
    // release.
    EXPECT_EQ(menuButton->State(), ButtonState::Highlighted);

    menuButton->SetInteractable(false);
    Click(play);
    EXPECT_EQ(menuClicks, 1);
    Frames(1);
    EXPECT_EQ(menuButton->State(), ButtonState::Disabled);
    // Compared exactly, so the full disabled colour must be in place by this frame.
    EXPECT_EQ(menuButton->TargetGraphic()->Tint(), menuButton->Colors().disabled);
}

// MakeButton's own counter is the first listener, so a click runs the counter, 2, the throwing one
// and then 3. The exception must not escape the click or skip 3.
TEST_F(Screens, ListenersRunInOrderAndAFailingOneDoesNotStopTheOthers)
{
    ShowOverlay(false);
    std::vector<int> order;
    menuButton->OnClick().AddListener([&] { order.push_back(2); });
    menuButton->OnClick().AddListener([&] { throw std::runtime_error("listener broke"); });
    menuButton->OnClick().AddListener([&] {
        order.push_back(3);
        menuButton->OnClick().RemoveAllListeners(); // safe from inside a listener
    });
    Click(Centre(menuButton->Object()));
    EXPECT_EQ(menuClicks, 1);
    EXPECT_EQ(order, (std::vector<int>{2, 3}));
    // The removal took the counter's listener along with the others, so this click leaves
    // menuClicks at 1.
    Click(Centre(menuButton->Object()));
    EXPECT_EQ(menuClicks, 1);
}

// The caption has the button's full size and lies above it, so the pointer meets the label first.
// The click must still arrive at the parent button, which also finds the label as its own.
TEST_F(Screens, LabelsDoNotStealClicksFromTheirButton)
{
    ShowOverlay(false);
    auto& caption = Rect("Caption", &menuButton->Object(), {400, 200});
    caption.AddComponent<TextLabel>().SetText("PLAY");
    Click(Centre(caption));
    EXPECT_EQ(menuClicks, 1);
    EXPECT_EQ(menuButton->Label(), caption.GetComponent<TextLabel>());
}

TEST_F(Screens, FindWidgetReportsCentreVisibilityAndHitTesting)
{
    ShowOverlay(true);
    Frames(1);
    WidgetProbe play = ui.FindWidget("Play");
    ASSERT_TRUE(play.found);
    // The centre is in screen pixels: half of 540 by 960.
    EXPECT_NEAR(play.center.x, 270.0f, 1e-3f);
    EXPECT_NEAR(play.center.y, 480.0f, 1e-3f);
    EXPECT_TRUE(play.visible);
    EXPECT_FALSE(play.hitTestable) << "covered by the overlay";
    // A widget can be looked up by its bare name or by a path through its parent.
    WidgetProbe close = ui.FindWidget("Overlay/Close");
    EXPECT_TRUE(close.hitTestable);
    EXPECT_TRUE(close.interactable);
    ShowOverlay(false);
    // No tick since ShowOverlay(false), so the probe must work from the current settings, not from
    // those of the last frame.
    play = ui.FindWidget("Menu/Play");
    EXPECT_TRUE(play.hitTestable);
    EXPECT_TRUE(play.interactable);
    close = ui.FindWidget("Close");
    EXPECT_FALSE(close.visible);
    EXPECT_FALSE(close.hitTestable);
    EXPECT_FALSE(ui.FindWidget("Nowhere").found);
}

TEST_F(Screens, ClickedButtonDestroyedMidPressIsForgotten)
{
    ShowOverlay(false);
    Press(Centre(menuButton->Object()));
    // Destroyed while it is the pressed button. The following tick lets the system drop it, and
    // the release must then find no target; menuButton is not touched from here on.
    scene.Destroy(menuButton->Object());
    Frames(1);
    ReleasePointer();
    EXPECT_EQ(menuClicks, 0);
}

} // namespace
} // namespace UiTest
