#include <glm/gtc/quaternion.hpp>

#include "UiFixture.h"
#include "engine/ui/LayoutRebuilder.h"

namespace UiTest {
namespace {

// Compares x and y to a thousandth of a pixel; z is ignored.
void ExpectCorner(glm::vec3 actual, glm::vec2 expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

TEST(CanvasScaler, ScaleBlendsWidthAndHeightLogarithmically)
{
    CanvasScaler scaler;
    scaler.SetReferenceResolution({1080, 1920});
    struct Case {
        float w, h, match, expected;
    };
    const Case cases[] = {
        {540, 960, 0.0f, 0.5f},  {540, 960, 1.0f, 0.5f},         {1080, 960, 0.0f, 1.0f},
        {1080, 960, 1.0f, 0.5f}, {1080, 960, 0.5f, 0.70710678f}, {540, 1920, 0.4f, 0.65975396f},
    };
    for (const Case& c : cases) {
        scaler.SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(scaler.ScaleFor(c.w, c.h), c.expected, 1e-5f) << c.w << "x" << c.h << " match " << c.match;
    }
    scaler.SetMatchWidthOrHeight(3.0f);
    EXPECT_FLOAT_EQ(scaler.MatchWidthOrHeight(), 1.0f);
}

TEST_F(UiFixture, HalfSizeScreenHalvesEveryRect)
{
    // At the reference resolution the canvas is 1080 x 1920 pixels; at 540 x 960 all halves.
    auto& panel = Rect("Panel", nullptr, {400, 200}, {100, -300});
    auto& child = Rect("Child", &panel, {100, 50}, {20, 10}, {0, 1});
    const auto cornersAt = [&](int w, int h) {
        scene.GetInput().SetScreenSize(w, h);
        return std::pair(panel.GetComponent<RectTransform>()->GetWorldCorners(),
                         child.GetComponent<RectTransform>()->GetWorldCorners());
    };
    const auto [panelFull, childFull] = cornersAt(1080, 1920);
    ExpectCorner(panelFull[0], {540 + 100 - 200, 960 - 300 - 100}, "panel bottom-left at the reference size");
    const auto [panelHalf, childHalf] = cornersAt(540, 960);
    for (int i = 0; i < 4; ++i) {
        ExpectCorner(panelHalf[i], glm::vec2(panelFull[i]) * 0.5f, "panel corner");
        ExpectCorner(childHalf[i], glm::vec2(childFull[i]) * 0.5f, "child corner");
    }
    EXPECT_FLOAT_EQ(panel.GetComponent<RectTransform>()->Width(), 400.0f) << "canvas units do not change";
}

TEST_F(UiFixture, WorldCornersForAnchorsAndPivots)
{
    scene.GetInput().SetScreenSize(1080, 1920); // scale 1: canvas units are pixels
    struct Case {
        const char* what;
        glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
        glm::vec2 bottomLeft, topRight;
    };
    // For the stretched case the anchors span 1080 x 1920 and the size delta is added to that: 980
    // x 1720, centred, so x runs from 50 to 1030. For the top-right case the pivot lands at (1060,
    // 1880) and the rectangle extends left and down from it to (760, 1800).
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}, {440, 910}, {640, 1010}},
        {"lower-left pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {10, 20}, {550, 980}, {750, 1080}},
        {"top-right anchor", {1, 1}, {1, 1}, {1, 1}, {300, 80}, {-20, -40}, {760, 1800}, {1060, 1880}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-100, -200}, {0, 0}, {50, 100}, {1030, 1820}},
        {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 150}, {0, 30}, {0, 30}, {1080, 180}},
    };
    for (const Case& c : cases) {
        auto& o = scene.CreateObject(c.what, canvas);
        auto& rect = RectTransform::Of(o);
        rect.SetAnchors(c.anchorMin, c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetSizeDelta(c.sizeDelta);
        rect.SetAnchoredPosition(c.anchored);
        const auto corners = rect.GetWorldCorners();
        // Corners run clockwise from the bottom left: bottom-left, top-left, top-right,
        // bottom-right.
        ExpectCorner(corners[0], c.bottomLeft, c.what);
        ExpectCorner(corners[1], {c.bottomLeft.x, c.topRight.y}, c.what);
        ExpectCorner(corners[2], c.topRight, c.what);
        ExpectCorner(corners[3], {c.topRight.x, c.bottomLeft.y}, c.what);
    }
}

TEST_F(UiFixture, LocalAndWorldPositionsFollowTheAnchoredPosition)
{
    scene.GetInput().SetScreenSize(1080, 1920);
    auto& holder = Rect("Holder", nullptr, {600, 600}, {0, 200});
    auto& popup = Rect("Popup", &holder, {200, 80}, {50, 50}, {0, 0}); // anchored to the holder's lower left
    auto& rect = *popup.GetComponent<RectTransform>();
    // Local positions count from the holder's centre, anchored ones from its lower-left corner,
    // 300 units away on both axes. The anchored 50 is therefore -250 locally.
    EXPECT_EQ(rect.LocalPosition(), glm::vec3(-300 + 50, -300 + 50, 0));
    rect.SetLocalPosition({0, 0, 0});
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(300, 300)) << "the pivot at the holder's centre";
    EXPECT_NEAR(rect.WorldPosition().x, 540.0f, 1e-3f);
    EXPECT_NEAR(rect.WorldPosition().y, 1160.0f, 1e-3f);
    // The holder's centre is at y = 1160, so 1360 is 200 higher and the anchored y goes from 300
    // to 500.
    rect.SetWorldPosition({540, 1360, 0});
    EXPECT_NEAR(rect.AnchoredPosition().y, 500.0f, 1e-3f);
    // Writing the Transform directly is followed too.
    popup.GetTransform().SetLocalPosition({10, 20, 0});
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(310, 320));
}

TEST_F(UiFixture, StretchedRectsFollowAScreenResize)
{
    auto& bar = scene.CreateObject("TopBar", canvas);
    auto& rect = RectTransform::Of(bar);
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({0, 200});
    Frames(1);
    // Anchors and pivot both lie on the top edge, so the bar's top equals the screen height
    // whatever the scale; its 200 units hang below.
    EXPECT_NEAR(rect.GetWorldCorners()[2].y, 960.0f, 1e-3f);
    scene.GetInput().SetScreenSize(540, 1170); // a taller phone: the bar stays at the top
    Frames(1);
    EXPECT_NEAR(rect.GetWorldCorners()[2].y, 1170.0f, 1e-3f);
    EXPECT_NEAR(rect.GetWorldCorners()[2].x, 540.0f, 1e-3f);
}

TEST_F(UiFixture, RotatedRectCornersTurnAboutThePivot)
{
    scene.GetInput().SetScreenSize(1080, 1920);
    auto& o = Rect("Spin", nullptr, {200, 100});
    o.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    const auto corners = o.GetComponent<RectTransform>()->GetWorldCorners();
    // The corner lies at (-100, -50) from the pivot. A quarter turn anticlockwise maps (x, y) to
    // (-y, x), which gives (50, -100).
    ExpectCorner(corners[0], {540 + 50, 960 - 100}, "bottom-left turned a quarter");
    // Turned, the rectangle is 100 wide and 200 tall. This point is inside it now but outside the
    // unturned shape, and the next one is the reverse, so a test that ignored rotation would fail
    // on both.
    EXPECT_TRUE(o.GetComponent<RectTransform>()->ContainsScreenPoint({540 + 40, 960 + 90}));
    EXPECT_FALSE(o.GetComponent<RectTransform>()->ContainsScreenPoint({540 + 90, 960 + 40}));
}

} // namespace
} // namespace UiTest
