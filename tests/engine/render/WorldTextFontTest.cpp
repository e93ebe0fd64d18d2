/*
 * Checks how text becomes glyph quads around an anchor, and how those quads become a bounding
 * sphere for text placed in the world. Each test builds its own font, has Layout fill a quad list
 * and reads the positions in units of one line's height. The list is cleared before it is used
 * again, so a count belongs to one call.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/WorldTextFont.h"

namespace Engine {
namespace {

TEST(WorldTextFontTest, LaysOutOneQuadPerVisibleGlyphAroundTheAnchor)
{
    WorldTextFont font;
    ASSERT_GT(font.Atlas()->Width(), 0);
    std::vector<GlyphQuad> quads;
    const float width = font.Layout("+3000", TextAlign::Center, quads);
    ASSERT_EQ(quads.size(), 5u);
    EXPECT_GT(width, 1.0f);
    EXPECT_LT(width, 5.0f);
    EXPECT_LT(quads.front().bottomLeft.x, 0.0f);
    EXPECT_GT(quads.back().topRight.x, 0.0f);
    // A single line is centred on the anchor, so its quads stay between -0.5 and 0.5 in height;
    // 1e-4 allows for rounding.
    for (const GlyphQuad& q : quads) {
        EXPECT_LE(q.topRight.y, 0.5f + 1e-4f);
        EXPECT_GE(q.bottomLeft.y, -0.5f - 1e-4f);
        EXPECT_LT(q.uvTopLeft.x, q.uvBottomRight.x);
    }
    quads.clear();
    font.Layout("612", TextAlign::Left, quads);
    EXPECT_GE(quads.front().bottomLeft.x, -0.05f);
}

TEST(WorldTextFontTest, TheGlyphsSphereHoldsEveryCornerOfTheDrawnQuads)
{
    WorldTextFont font;
    std::vector<GlyphQuad> quads;
    font.Layout("+3000\nGOAL", TextAlign::Left, quads);
    ASSERT_FALSE(quads.empty());
    // A text lying on the grass, turned, 2.6 units a line, with the outline's margin.
    const glm::vec3 anchor{12.0f, 0.03f, 450.0f}, right{2.2f, 0.0f, 1.4f}, up{-0.6f, 0.0f, 2.5f};
    constexpr float kMargin = 0.045f;
    const BoundingSphere sphere = GlyphsSphere(quads, anchor, right, up, kMargin);
    // A huge sphere would hold every corner too, so the farthest corner also limits the radius
    // from above.
    float widest = 0.0f;
    for (const GlyphQuad& q : quads)
        for (float x : {q.bottomLeft.x - kMargin, q.topRight.x + kMargin})
            for (float y : {q.bottomLeft.y - kMargin, q.topRight.y + kMargin}) {
                const glm::vec3 corner = anchor + right * x + up * y;
                EXPECT_LE(glm::length(corner - sphere.center), sphere.radius + 1e-4f);
                widest = std::max(widest, glm::length(corner - sphere.center));
            }
    EXPECT_LT(sphere.radius, 1.5f * widest) << "not much bigger than the text";
    EXPECT_EQ(GlyphsSphere({}, anchor, right, up, kMargin).radius, 0.0f);
}

TEST(WorldTextFontTest, BlanksNewlinesAndBrokenUtf8)
{
    WorldTextFont font;
    std::vector<GlyphQuad> quads;
    font.Layout("A B", TextAlign::Center, quads);
    EXPECT_EQ(quads.size(), 2u);
    quads.clear();
    font.Layout("A\nB", TextAlign::Center, quads);
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_GT(quads[0].bottomLeft.y, quads[1].topRight.y - 0.2f);
    EXPECT_GT(quads[0].bottomLeft.y, quads[1].bottomLeft.y);
    quads.clear();
    // 0xc3 needs one more byte but meets 0xff, which UTF-8 never uses, and 0xe2 0x82 starts a
    // three-byte character that ends one byte short.
    const std::string broken = std::string("Z\xc3") + "\xff" + "\xe2\x82";
    font.Layout(broken, TextAlign::Center, quads); // must not read past the end
    EXPECT_GE(quads.size(), 1u);
    quads.clear();
    EXPECT_EQ(font.Layout("", TextAlign::Center, quads), 0.0f);
    EXPECT_TRUE(quads.empty());
}

} // namespace
} // namespace Engine
