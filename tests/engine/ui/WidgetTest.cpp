#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/LogCapture.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiTweens.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace UiTest {
namespace {

struct Field : UiFixture {
    InputField* field = nullptr;
    // Each text the field reported, in order; a missing, extra or repeated event shows up here.
    std::vector<std::string> changes;

    Field()
    {
        auto& o = Rect("BackName", nullptr, {600, 100});
        o.AddComponent<Image>();
        // The tests expect the field to expose these two children as its text component and its
        // placeholder.
        Rect("Text", &o, {600, 100}).AddComponent<TextLabel>();
        Rect("Placeholder", &o, {600, 100}).AddComponent<TextLabel>().SetText("Enter a name");
        field = &o.AddComponent<InputField>();
        field->OnValueChanged().AddListener([this](const std::string& t) { changes.push_back(t); });
        Frames(1);
    }

    void Type(const std::string& text)
    {
        scene.GetInput().Type(text);
        Frames(1);
    }
    // The key goes up after the tick, so the release is first seen in the next frame. Repeated
    // calls still count as separate presses.
    void Key(const std::string& name)
    {
        scene.GetInput().KeyDown(name);
        Frames(1);
        scene.GetInput().KeyUp(name);
    }
};

TEST_F(Field, ValueChangesPerKeystrokeAndStopsAtTheLimit)
{
    field->SetCharacterLimit(4);
    Type("ab");
    EXPECT_TRUE(changes.empty()) << "not focused yet";
    Click(Centre(field->Object()));
    ASSERT_TRUE(field->IsFocused());
    Type("Jo");
    // The limit counts characters, not bytes: the accented letter takes two bytes in UTF-8, yet
    // the four-character name fits exactly.
    Type("séé"); // one frame, three characters: one change each, the fourth stops at the limit
    EXPECT_EQ(changes, (std::vector<std::string>{"J", "Jo", "Jos", "José"}));
    EXPECT_EQ(field->Text(), "José");
    TextLabel* shown = field->TextComponent();
    TextLabel* placeholder = field->Placeholder();
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(shown->Text(), "José");
    // The placeholder makes way while there is text and returns once the field is empty.
    EXPECT_FALSE(placeholder->Enabled());
    Key("Backspace");
    EXPECT_EQ(changes.back(), "Jos");
    for (int i = 0; i < 5; ++i) Key("Backspace");
    EXPECT_EQ(field->Text(), "");
    // Four changes from typing, one from the first backspace and three more down to empty make 8;
    // the last two presses add none.
    EXPECT_EQ(changes.size(), 8u) << "backspace on an empty field changes nothing";
    EXPECT_TRUE(placeholder->Enabled());
}

TEST_F(Field, ContentTypesFilterWhatIsTyped)
{
    struct Case {
        ContentType type;
        const char* typed;
        const char* expected;
    };
    // For the integer, a minus is accepted at the start and dropped later, as are the letter and
    // the dot. For the name, the leading and the doubled space go, the digit goes, and a capital
    // follows a space or a hyphen but not the apostrophe.
    const Case cases[] = {
        {ContentType::Standard, "No. 10!", "No. 10!"},
        {ContentType::IntegerNumber, "-1a2-3.4", "-1234"},
        {ContentType::Name, " mARIA  de'la-cruz9", "Maria De'la-Cruz"},
        {ContentType::Standard, "tab\tnew\nline", "tabnewline"},
    };
    for (const Case& c : cases) {
        field->SetContentType(c.type);
        // Clears the previous case's text, so that each case starts from an empty field.
        field->SetTextWithoutNotify("");
        field->Focus();
        Type(c.typed);
        EXPECT_EQ(field->Text(), c.expected) << c.typed;
    }
}

TEST_F(Field, ClickElsewhereOrReturnEndsTheEdit)
{
    std::vector<std::string> ended;
    field->OnEndEdit().AddListener([&](const std::string& t) { ended.push_back(t); });
    Click(Centre(field->Object()));
    Type("14");
    // Well outside the field, which covers x 120 to 420 and y 455 to 505 in pixels.
    Click({10, 10});
    EXPECT_FALSE(field->IsFocused());
    Type("x");
    EXPECT_EQ(field->Text(), "14");
    Click(Centre(field->Object()));
    Key("Return");
    EXPECT_FALSE(field->IsFocused());
    // The second edit changed nothing and is reported all the same: the event marks the end of an
    // edit, not a change.
    EXPECT_EQ(ended, (std::vector<std::string>{"14", "14"}));
}

TEST_F(Field, SetTextAppliesTheRulesAndNotifies)
{
    field->SetCharacterLimit(2);
    field->SetContentType(ContentType::IntegerNumber);
    // The limit and the content type bind text set by code just as they bind typing.
    field->SetText("1234");
    EXPECT_EQ(field->Text(), "12");
    EXPECT_EQ(changes, (std::vector<std::string>{"12"}));
    field->SetText("12");
    EXPECT_EQ(changes.size(), 1u) << "no change, no event";
    // These bytes cannot occur in UTF-8. The old text is replaced, and with nothing valid in the
    // new one the field ends up empty.
    field->ReplaceText("\xff\xfe");
    EXPECT_EQ(field->Text(), "") << "malformed bytes are dropped";
}

TEST_F(UiFixture, LayoutRebuildPositionsChildren)
{
    scene.GetInput().SetScreenSize(1080, 1920);
    // The currency display: coin icon and amount in a row that fits its content.
    auto& row = Rect("Currency", nullptr, {10, 80}, {0, 0});
    auto& group = row.AddComponent<HorizontalLayoutGroup>();
    group.SetSpacing(10);
    // The order is left, right, top, bottom: 20 before the icon and 30 after the amount.
    group.SetPadding({20, 30, 0, 0});
    // The group sets the children's widths and leaves their heights alone, so the amount grows
    // from 10 to its text's width.
    group.SetControlChildSize(true, false);
    group.SetChildAlignment(Alignment::MiddleLeft);
    group.SetFitContent(true, false);
    auto& icon = Rect("Icon", &row, {60, 60});
    auto& amount = Rect("Amount", &row, {10, 50});
    auto& label = amount.AddComponent<TextLabel>();
    label.SetFontSize(40);
    label.SetText("12345");
    auto& hidden = Rect("Hidden", &row, {500, 50});
    // An inactive child must take no room: neither its 500 units nor a further gap may appear in
    // the row's width.
    hidden.SetActive(false);

    auto& rowRect = *row.GetComponent<RectTransform>();
    // Lays out at once, with no tick, so sizes can be read on the next line.
    LayoutRebuilder::ForceRebuildLayoutImmediate(rowRect);
    // Measured rather than written as a number, because it depends on the font.
    const float textWidth = label.PreferredSize().x;
    EXPECT_GT(textWidth, 50.0f);
    EXPECT_NEAR(rowRect.Width(), 20 + 60 + 10 + textWidth + 30, 1e-3f);
    const auto iconCorners = icon.GetComponent<RectTransform>()->GetWorldCorners();
    const auto rowCorners = rowRect.GetWorldCorners();
    EXPECT_NEAR(iconCorners[0].x, rowCorners[0].x + 20, 1e-3f);
    // The 60-unit icon in the 80-unit row leaves 20 spare, half of it below.
    EXPECT_NEAR(iconCorners[0].y, rowCorners[0].y + 10, 1e-3f) << "centred across the row";
    const auto amountCorners = amount.GetComponent<RectTransform>()->GetWorldCorners();
    EXPECT_NEAR(amountCorners[0].x, iconCorners[3].x + 10, 1e-3f);
    EXPECT_NEAR(amount.GetComponent<RectTransform>()->Width(), textWidth, 1e-3f);

    // A longer amount widens the row within the same call.
    label.SetText("1234567");
    LayoutRebuilder::ForceRebuildLayoutImmediate(rowRect);
    // Two more digits must add over one unit to the old width, which rules out a stale size.
    EXPECT_GT(rowRect.Width(), 20 + 60 + 10 + textWidth + 30 + 1.0f);
}

TEST_F(UiFixture, VerticalLayoutStacksFromTheTopAndExpands)
{
    scene.GetInput().SetScreenSize(1080, 1920);
    auto& column = Rect("Column", nullptr, {300, 1000});
    auto& group = column.AddComponent<VerticalLayoutGroup>();
    group.SetSpacing(20);
    group.SetPadding({10, 10, 40, 0});
    group.SetControlChildSize(true, true);
    group.SetChildForceExpand(true, false);
    std::vector<Engine::SceneObject*> items;
    for (int i = 0; i < 3; ++i) {
        auto& item = Rect("Item" + std::to_string(i), &column, {50, 50});
        // The width is left at -1 and comes from the forced expansion; the heights are 100, 110
        // and 120. The 50 x 50 given at creation is overridden on both axes.
        item.AddComponent<LayoutElement>().SetPreferredSize({-1, 100.0f + 10.0f * static_cast<float>(i)});
        items.push_back(&item);
    }
    Frames(1); // the system lays out every frame
    const float top = column.GetComponent<RectTransform>()->GetWorldCorners()[1].y;
    // The tops lie 40, 160 and 290 below the column's top: the top padding first, then each item's
    // height plus the 20 spacing.
    float expectedTop = top - 40;
    for (int i = 0; i < 3; ++i) {
        const auto c = items[static_cast<std::size_t>(i)]->GetComponent<RectTransform>()->GetWorldCorners();
        EXPECT_NEAR(c[1].y, expectedTop, 1e-3f) << i;
        // 300 less the padding of 10 on either side.
        EXPECT_NEAR(c[2].x - c[1].x, 280.0f, 1e-3f) << "expanded to the inner width";
        expectedTop -= 100.0f + 10.0f * static_cast<float>(i) + 20.0f;
    }
}

// A 1000-pixel viewport, spanning x 40 to 1040, over a row of eight buttons that share one click
// counter. The content is anchored and pivoted at its left edge, so position 0 shows the start and
// negative x scrolls towards the end.
struct Carousel : UiFixture {
    ScrollView* view = nullptr;
    RectTransform* content = nullptr;
    int clicks = 0;

    Carousel()
    {
        scene.GetInput().SetScreenSize(1080, 1920);
        auto& viewport = Rect("Carousel", nullptr, {1000, 300});
        viewport.AddComponent<Image>();
        view = &viewport.AddComponent<ScrollView>();
        auto& c = scene.CreateObject("Content", &viewport);
        content = &RectTransform::Of(c);
        content->Place({0, 0.5f}, {0, 0.5f}, {10, 300}, {0, 0});
        auto& row = c.AddComponent<HorizontalLayoutGroup>();
        row.SetSpacing(20);
        row.SetFitContent(true, false);
        for (int i = 0; i < 8; ++i) MakeButton("Item" + std::to_string(i), &c, {250, 280}, {0, 0}, &clicks);
        view->SetContent(content);
        // The tick lays out the row, so the content has its real width before a test scrolls.
        Frames(1);
    }
};

TEST_F(Carousel, DragMovesContentAndCancelsTheClick)
{
    // 2140 units in a 1000-unit viewport, so the resting range is from 0 down to -1140.
    EXPECT_NEAR(content->Width(), 8 * 250 + 7 * 20, 1e-3f);
    const glm::vec2 start = Centre(*scene.FindObject("Item1"));
    Press(start);
    // Five pixels are too few to count as a drag, so this press could still become a click.
    MoveTo(start + glm::vec2(-5, 0));
    EXPECT_FALSE(view->IsDragging()) << "below the drag threshold";
    for (int i = 1; i <= 10; ++i) MoveTo(start + glm::vec2(-5.0f - 30.0f * static_cast<float>(i), 0));
    EXPECT_TRUE(view->IsDragging());
    // 5 + 10 * 30 = 305: the pixels moved before the drag began are included, so the grabbed point
    // stays under the pointer.
    EXPECT_NEAR(view->ContentPosition().x, -305.0f, 1e-3f) << "content follows the pointer from the press";
    ReleasePointer();
    EXPECT_EQ(clicks, 0) << "a drag is not a click";
    const float atRelease = view->ContentPosition().x;
    Frames(30);
    EXPECT_LT(view->ContentPosition().x, atRelease - 20.0f) << "inertia carries it on";
    const float coasting = view->ContentPosition().x;
    // Four more seconds, enough for the coasting to die out.
    Frames(240);
    EXPECT_NEAR(view->Velocity().x, 0.0f, 1e-3f);
    // The end position is -1140, with half a pixel of tolerance.
    EXPECT_GE(view->ContentPosition().x, -(content->Width() - 1000.0f) - 0.5f) << "never rests past the end";
    (void)coasting;
}

TEST_F(Carousel, PulledPastTheStartSpringsBack)
{
    const glm::vec2 start = Centre(*scene.FindObject("Item0"));
    Press(start);
    // Drags 400 pixels to the right from position 0, where there is no more content on the left.
    // The content follows with resistance.
    for (int i = 1; i <= 10; ++i) MoveTo(start + glm::vec2(40.0f * static_cast<float>(i), 0));
    EXPECT_GT(view->ContentPosition().x, 0.0f);
    EXPECT_LT(view->ContentPosition().x, 400.0f) << "rubber band: less than the pointer moved";
    ReleasePointer();
    // Two seconds for the content to return to its start without further input.
    Frames(120);
    EXPECT_NEAR(view->ContentPosition().x, 0.0f, 0.05f);
}

TEST_F(Carousel, TapOnAnItemStillClicks)
{
    Click(Centre(*scene.FindObject("Item2")));
    EXPECT_EQ(clicks, 1);
    // Two items of 250 and their two gaps of 20 make 540, which puts Item2 at the viewport's left
    // edge.
    view->SetContentPosition({-540, 0});
    Frames(1);
    EXPECT_FLOAT_EQ(view->ContentPosition().x, -540.0f);
    // Items scrolled out of the viewport are clipped away from the pointer.
    const glm::vec2 item0 = Centre(*scene.FindObject("Item0"));
    // Left of the viewport, which begins at x = 40.
    EXPECT_LT(item0.x, 40.0f);
    Click(item0);
    EXPECT_EQ(clicks, 1);
}

// Three tweens run side by side with different lengths and easing, and their values are sampled at
// known frames.
TEST_F(UiFixture, FadesOfPanelGroupsAndGraphicsFollowScaledTime)
{
    auto& screen = Rect("Screen", nullptr, {1080, 1920});
    auto& group = screen.AddComponent<PanelGroup>();
    group.SetAlpha(0.0f);
    auto& labelObject = Rect("Title", &screen, {400, 100});
    auto& label = labelObject.AddComponent<TextLabel>();
    UiTweens::Fade(group, 1.0f, 0.5f);
    UiTweens::Fade(label, 0.0f, 1.0f).SetEase(Engine::Ease::Linear);
    UiTweens::AnchorPosY(*labelObject.GetComponent<RectTransform>(), -280.0f, 1.0f);
    Frames(1);
    // The first tick starts the tweens without advancing them, so elapsed time counts from the
    // frames after it.
    EXPECT_FLOAT_EQ(group.Alpha(), 0.0f);
    Frames(15);
    // 15 frames are 0.25 s, half of this fade. The default easing is already at 1 - 0.5 * 0.5 =
    // 0.75 there, ahead of a linear 0.5.
    EXPECT_NEAR(group.Alpha(), 0.75f, 1e-3f);
    Frames(15);
    EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);
    // Half-way through its one second, and linear, so exactly half faded.
    EXPECT_NEAR(label.Alpha(), 0.5f, 1e-3f);
    Frames(30);
    EXPECT_FLOAT_EQ(label.Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(labelObject.GetComponent<RectTransform>()->AnchoredPosition().y, -280.0f);
    // The effective alpha covers the groups above the object, not the label's own alpha, which is
    // 0 by now.
    EXPECT_EQ(PanelGroup::EffectiveAlpha(labelObject), 1.0f);
}

TEST_F(UiFixture, NestedGroupsMultiplyAlphaAndCombineFlags)
{
    auto& outer = Rect("Outer", nullptr, {100, 100});
    auto& inner = Rect("Inner", &outer, {100, 100});
    auto& leaf = Rect("Leaf", &inner, {100, 100});
    outer.AddComponent<PanelGroup>().SetAlpha(0.5f);
    inner.AddComponent<PanelGroup>().SetAlpha(0.4f);
    // 0.5 * 0.4 = 0.2; the leaf has no group of its own and inherits both.
    EXPECT_FLOAT_EQ(PanelGroup::EffectiveAlpha(leaf), 0.2f);
    EXPECT_TRUE(PanelGroup::GroupsAllowInteraction(leaf));
    // One group that forbids interaction is enough, even with an interactable one nested inside
    // it.
    outer.GetComponent<PanelGroup>()->SetInteractable(false);
    EXPECT_FALSE(PanelGroup::GroupsAllowInteraction(leaf));
    inner.GetComponent<PanelGroup>()->SetEnabled(false);
    EXPECT_FLOAT_EQ(PanelGroup::EffectiveAlpha(leaf), 0.5f) << "a disabled group has no effect";
}

// Append starts a step once the previous one has ended and Join runs alongside the last step. The
// fade to 1 and the full turn share the first two seconds, the rise and the fade-out the third.
TEST_F(UiFixture, PopupSpinRiseAndFadeSequence)
{
    scene.GetInput().SetScreenSize(1080, 1920);
    auto& holder = Rect("PopupHolder", nullptr, {600, 600});
    auto& popup = Rect("Popup", &holder, {400, 100});
    auto& text = popup.AddComponent<TextLabel>();
    auto& rect = *popup.GetComponent<RectTransform>();
    auto& tweens = Engine::TweenSystem::Of(scene);
    // Taken before the tweens run, as the base for both the rise's target and the checks.
    const glm::vec3 start = rect.WorldPosition();
    auto seq = tweens.CreateSequence();
    seq.Append(UiTweens::Fade(text, 1.0f, 2.0f))
        .Join(UiTweens::RotateBy(rect, {0, 1, 0}, 360.0f, 2.0f))
        .Append(UiTweens::Move(rect, start + glm::vec3(0, 200, 0), 1.0f))
        .Join(UiTweens::Fade(text, 0.0f, 1.0f));
    // One frame to start the sequence, then 120 for its two-second first step.
    Frames(1 + 120);
    EXPECT_FLOAT_EQ(text.Alpha(), 1.0f);
    EXPECT_NEAR(rect.WorldPosition().y, start.y, 1e-3f) << "spins in place for 2 s";
    Frames(60);
    EXPECT_NEAR(rect.WorldPosition().y, start.y + 200.0f, 1e-3f);
    EXPECT_FLOAT_EQ(text.Alpha(), 0.0f);
    // A sequence that has played to its end is no longer active.
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(UiFixture, TweenOfADestroyedWidgetStops)
{
    auto& o = Rect("Gone", nullptr, {100, 100});
    auto& image = o.AddComponent<Image>();
    auto fade = UiTweens::Fade(image, 0.0f, 1.0f);
    Frames(5);
    scene.Destroy(o);
    // Seven frames in all, far short of the fade's 60, so the fade can only have stopped because
    // its target is gone.
    Frames(2);
    EXPECT_FALSE(fade.IsActive());
}

TEST(SpriteLibrary, BuiltInsAndRegisteredSprites)
{
    Engine::LogCapture log;
    SpriteLibrary lib = SpriteLibrary::WithBuiltIns();
    for (const char* name : {"Coin", "Gem", "Gear", "Pause", "Play", "Arrow", "Lock", "Check", "Cross", "Star", "Shirt",
                             "Ball", "BackChevron"})
        EXPECT_TRUE(lib.Contains(name)) << name;
    Sprite flag = Sprite::Flag({glm::vec4(0, 0, 1, 1), glm::vec4(1), glm::vec4(1, 0, 0, 1)});
    flag.name = "Flag_FR";
    lib.Register(flag);
    EXPECT_EQ(lib.Get("Flag_FR").shape, SpriteShape::FlagStripes);
    EXPECT_EQ(lib.Get("Missing").shape, SpriteShape::Rect);
    lib.Get("Missing");
    EXPECT_EQ(log.Count("Unknown sprite \"Missing\""), 1) << "warned once";
}

} // namespace
} // namespace UiTest
