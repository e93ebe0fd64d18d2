#include "UiFixture.h"
#include "tests/support/AllocationCounter.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiTweens.h"

namespace UiTest {
namespace {

TEST_F(UiFixture, SteadyFramesAllocateNothing)
{
    // A menu with a fading panel, captioned buttons in a row, a coasting carousel and a focused
    // field, with the pointer moving over it all.
    auto& menu = Rect("Menu", nullptr, {1080, 1920});
    auto& group = menu.AddComponent<PanelGroup>();
    group.SetAlpha(0.0f);
    auto& row = Rect("Row", &menu, {900, 200}, {0, 600});
    row.AddComponent<HorizontalLayoutGroup>().SetSpacing(10);
    for (int i = 0; i < 4; ++i) {
        Button& b = MakeButton("Button", &row, {200, 200}, {0, 0}, nullptr);
        auto& label = Rect("Label", &b.Object(), {200, 200}).AddComponent<TextLabel>();
        label.SetText("Upgrade the kick power");
        label.SetAutoShrink(12.0f);
    }
    auto& viewport = Rect("Carousel", &menu, {1000, 300}, {0, -400});
    viewport.AddComponent<Image>();
    auto& view = viewport.AddComponent<ScrollView>();
    auto& content = scene.CreateObject("Content", &viewport);
    RectTransform::Of(content).Place({0, 0.5f}, {0, 0.5f}, {3000, 300}, {0, 0});
    view.SetContent(content.GetComponent<RectTransform>());
    auto& fieldObject = Rect("Name", &menu, {600, 100}, {0, -800});
    Rect("Text", &fieldObject, {600, 100}).AddComponent<TextLabel>();
    auto& field = fieldObject.AddComponent<InputField>();
    field.Focus();
    UiTweens::Fade(group, 1.0f, 2.0f);

    // Drag and let go so the carousel coasts.
    Press(Centre(viewport));
    for (int i = 1; i <= 5; ++i) MoveTo(Centre(viewport) - glm::vec2(20.0f * static_cast<float>(i), 0));
    ReleasePointer();
    Frames(5);

    TestSupport::Allocations::StartCounting();
    for (int i = 0; i < 30; ++i) {
        scene.GetInput().PointerMove({static_cast<float>(10 * i), 500.0f});
        Frames(1);
    }
    EXPECT_EQ(TestSupport::Allocations::StopCounting(), 0);
    EXPECT_NE(view.Velocity().x, 0.0f) << "still coasting while counted";
    EXPECT_LT(group.Alpha(), 1.0f) << "the fade still runs while counted";
}

// Keys and pad buttons on a menu: the focus moving over a row of buttons, presses, a held
// steering key and the stick, frame after frame.
TEST_F(UiFixture, KeysPadButtonsAndTheFocusAllocateNothing)
{
    auto& row = Rect("Row", nullptr, {1000, 200}, {0, 0});
    int clicks = 0;
    for (int i = 0; i < 4; ++i)
        MakeButton("Button", &row, {200, 200}, {-300.0f + 200.0f * static_cast<float>(i), 0}, &clicks);
    Engine::Input& input = scene.GetInput();
    const char* keys[] = {"Tab", "Right", "Left", "Down", "Return", "PadA", "PadRight", "Escape"};
    for (const char* key : keys) { // first use of each path
        input.KeyDown(key);
        Frames(1);
        input.KeyUp(key);
        Frames(1);
    }

    TestSupport::Allocations::StartCounting();
    for (int i = 0; i < 40; ++i) {
        const char* key = keys[i % 8];
        input.KeyDown(key);
        input.KeyDown("D");
        input.SetStick({i % 2 ? 0.8f : 0.0f, 0.0f});
        Frames(1);
        input.KeyUp(key);
        input.KeyUp("D");
        Frames(1);
    }
    EXPECT_EQ(TestSupport::Allocations::StopCounting(), 0);
    EXPECT_GT(clicks, 0) << "the keys pressed the buttons while counted";
    EXPECT_NE(UiSystem::Find(scene)->FocusedObject(), nullptr);
}

} // namespace
} // namespace UiTest
