// Keys and pad buttons on the widgets: the focus order and directions, what Return, Space,
// Escape, P and their pad buttons press, an overlay taking the keys from the screen under it, a
// text field keeping its keys, and the pause on losing the window focus.
#include <string>

#include "UiFixture.h"
#include "engine/ui/InputActions.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextLabel.h"

namespace UiTest {
namespace {

struct KeyNavigation : UiFixture {
    void Key(const std::string& name)
    {
        scene.GetInput().KeyDown(name);
        Frames(1);
        scene.GetInput().KeyUp(name);
        Frames(1);
    }
    std::string Focused() const
    {
        const Engine::SceneObject* o = ui.FocusedObject();
        return o ? o->Name() : std::string();
    }
    Button& Counted(const std::string& name, Engine::SceneObject* parent, glm::vec2 position,
                    KeyRole role = KeyRole::None)
    {
        Button& b = MakeButton(name, parent, {200, 160}, position, nullptr);
        b.OnClick().AddListener([this, name] { pressed += name + " "; });
        if (role != KeyRole::None) b.AddKeyRole(role);
        return b;
    }
    std::string pressed;
};

// A 3 x 2 grid: Tab walks the tree order round, Shift+Tab back, the arrows to the neighbour.
TEST_F(KeyNavigation, TabWalksTheOrderRoundAndTheArrowsGoToTheNeighbourThatWay)
{
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col)
            Counted("B" + std::to_string(row) + std::to_string(col), nullptr,
                    {-300.0f + 300.0f * static_cast<float>(col), 200.0f - 400.0f * static_cast<float>(row)});
    Button& off = Counted("Off", nullptr, {0, -700});
    off.SetInteractable(false);

    const char* order[] = {"B00", "B01", "B02", "B10", "B11", "B12", "B00"};
    for (const char* expected : order) {
        Key("Tab");
        EXPECT_EQ(Focused(), expected);
    }
    scene.GetInput().KeyDown("Left Shift");
    Key("Tab");
    EXPECT_EQ(Focused(), "B12");
    scene.GetInput().KeyUp("Left Shift");

    struct Step {
        const char* key;
        const char* to;
    };
    for (const Step& s : {Step{"Up", "B02"}, Step{"Left", "B01"}, Step{"PadLeft", "B00"}, Step{"Left", "B00"},
                          Step{"PadDown", "B10"}, Step{"Down", "B10"}, Step{"Right", "B11"}})
        EXPECT_EQ((Key(s.key), Focused()), s.to) << s.key;
    // The stick pushed past half-way is one step; held, it is still one.
    scene.GetInput().SetStick({0.9f, 0.0f});
    Frames(3);
    EXPECT_EQ(Focused(), "B12");
    scene.GetInput().SetStick({0.0f, 0.0f});
    Frames(1);
    EXPECT_EQ(ui.Actions().LastDevice(), InputDevice::Pad);
    EXPECT_EQ(pressed, "");
}

TEST_F(KeyNavigation, ReturnPressesTheFocusOrThePrimarySpaceThePrimaryAndEscapeTheCancel)
{
    Counted("Kick", nullptr, {0, 0}, KeyRole::Primary);
    Counted("Other", nullptr, {0, 400});
    Counted("Close", nullptr, {300, 700}, KeyRole::Cancel);
    Counted("Pause", nullptr, {-300, 700}, KeyRole::Pause);
    struct Case {
        const char* key;
        const char* presses;
    };
    for (const Case& c : {Case{"Return", "Kick "}, Case{"PadA", "Kick "}, Case{"Space", "Kick "},
                          Case{"Escape", "Close "}, Case{"PadB", "Close "}, Case{"Backspace", "Close "},
                          Case{"P", "Pause "}, Case{"PadStart", "Pause "}, Case{"Tab", ""}}) {
        pressed.clear();
        Key(c.key);
        EXPECT_EQ(pressed, c.presses) << c.key;
    }
    // Tab put the focus on the primary button; move it on, and Return presses what has it.
    Key("Up");
    EXPECT_EQ(Focused(), "Other");
    pressed.clear();
    Key("Return");
    Key("Space");
    EXPECT_EQ(pressed, "Other Kick ");
}

// An overlay over the screen: its cancel button answers Escape, the screen's buttons are out of
// the focus's reach; Escape does not also pause.
TEST_F(KeyNavigation, AnOverlayTakesTheKeysFromTheScreenUnderIt)
{
    Counted("ScreenBack", nullptr, {0, 300}, KeyRole::Cancel);
    Counted("ScreenPause", nullptr, {0, -300}, KeyRole::Pause);
    auto& overlay = Rect("Overlay", nullptr, {1080, 1920});
    overlay.AddComponent<Image>(); // catches the pointer over the whole screen
    Counted("OverlayClose", &overlay, {300, 600}, KeyRole::Cancel | KeyRole::Resume);
    Counted("OverlayButton", &overlay, {-300, 600});

    Key("Return"); // no primary button: the first press shows the focus, on the cancel button
    EXPECT_EQ(pressed, "");
    EXPECT_EQ(Focused(), "OverlayClose");
    Key("Escape");
    EXPECT_EQ(pressed, "OverlayClose ");
    pressed.clear();
    Key("P"); // no pause button in reach: the resume button
    EXPECT_EQ(pressed, "OverlayClose ");
    for (int i = 0; i < 4; ++i) {
        Key("Tab");
        EXPECT_TRUE(Focused() == "OverlayClose" || Focused() == "OverlayButton") << Focused();
    }
    overlay.SetActive(false);
    Frames(1);
    EXPECT_EQ(Focused(), ""); // what had the focus is gone
    pressed.clear();
    Key("Escape");
    EXPECT_EQ(pressed, "ScreenBack ");
}

TEST_F(KeyNavigation, AFocusedTextFieldKeepsItsKeys)
{
    Counted("Close", nullptr, {0, 600}, KeyRole::Cancel);
    Counted("Pause", nullptr, {0, 300}, KeyRole::Pause | KeyRole::Primary);
    auto& fieldObject = Rect("Name", nullptr, {600, 100}, {0, -300});
    fieldObject.AddComponent<Image>();
    Rect("Text", &fieldObject, {600, 100}).AddComponent<TextLabel>();
    auto& field = fieldObject.AddComponent<InputField>();
    field.Focus();
    Frames(1);
    for (const char* key : {"P", "Backspace", "Space", "Tab", "Escape"}) Key(key);
    EXPECT_EQ(pressed, "");
    EXPECT_EQ(ui.FocusedField(), nullptr); // Escape left the field
    Key("Escape");
    EXPECT_EQ(pressed, "Close ");
}

TEST_F(KeyNavigation, LosingTheWindowFocusPressesThePauseButtonOnceAndWaitsForOneUntilTheFocusIsBack)
{
    Button& pause = Counted("Pause", nullptr, {0, 0}, KeyRole::Pause);
    pause.Object().SetActive(false);
    Engine::Input& input = scene.GetInput();
    input.SetWindowFocused(false);
    Frames(3);
    EXPECT_EQ(pressed, "");
    pause.Object().SetActive(true); // a run starts while the window is away
    Frames(1);
    Frames(1);
    EXPECT_EQ(pressed, "Pause ");
    Frames(10);
    EXPECT_EQ(pressed, "Pause "); // once
    input.SetWindowFocused(true);
    Frames(1);
    input.SetWindowFocused(false);
    Frames(1);
    EXPECT_EQ(pressed, "Pause Pause "); // in the input step of the frame that lost it

    // Back before a pause button came: nothing is pressed later.
    pause.Object().SetActive(false);
    input.SetWindowFocused(true);
    Frames(1);
    input.SetWindowFocused(false);
    Frames(1);
    input.SetWindowFocused(true);
    Frames(1);
    pause.Object().SetActive(true);
    Frames(5);
    EXPECT_EQ(pressed, "Pause Pause ");
}

} // namespace
} // namespace UiTest
