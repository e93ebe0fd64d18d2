// The ball's texture shows the pattern's own colour at each texel's centre inside its patches,
// and blends only the texels a seam or patch edge crosses, so a ball that fills the screen has
// smooth seams instead of stepped ones.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "content/custom/BallPainter.h"
#include "content/custom/BallPattern.h"

namespace {

using Content::BallPainter;
using Content::BallPattern;

constexpr float kPi = 3.14159265f;

// The pattern at the centre of texel (x, y): longitude along x, latitude down y.
glm::vec4 CentreColour(const BallPattern& pattern, int x, int y)
{
    const float lat = (0.5f - (static_cast<float>(y) + 0.5f) / BallPainter::kTextureHeight) * kPi;
    const float lon = (static_cast<float>(x) + 0.5f) / BallPainter::kTextureWidth * 2.0f * kPi;
    return pattern.ColorAt({std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)});
}

bool Same(glm::vec4 a, glm::vec4 b) { return glm::length(a - b) < 1.5f / 255.0f; }

TEST(BallPainter, OnlyTexelsOnAnEdgeBlend)
{
    for (const BallPattern::Kind kind :
         {BallPattern::Kind::Classic, BallPattern::Kind::Stripes, BallPattern::Kind::Stars}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const BallPattern pattern({1.0f, 1.0f, 1.0f, 1.0f}, {0.1f, 0.2f, 0.8f, 1.0f}, kind);
        const Engine::Image texture = BallPainter::Texture(pattern);
        const int w = BallPainter::kTextureWidth, h = BallPainter::kTextureHeight;
        ASSERT_EQ(texture.Width(), w);
        ASSERT_EQ(texture.Height(), h);
        int blended = 0, blendedInsideAPatch = 0;
        for (int y = 1; y + 1 < h; ++y)
            for (int x = 0; x < w; ++x) {
                const glm::vec4 centre = CentreColour(pattern, x, y);
                if (Same(texture.ColorAt(x, y), centre)) continue;
                ++blended;
                const bool onAnEdge = !Same(CentreColour(pattern, (x + 1) % w, y), centre) ||
                                      !Same(CentreColour(pattern, (x + w - 1) % w, y), centre) ||
                                      !Same(CentreColour(pattern, x, y + 1), centre) ||
                                      !Same(CentreColour(pattern, x, y - 1), centre);
                if (!onAnEdge) ++blendedInsideAPatch;
            }
        EXPECT_GT(blended, 0) << "the edges are smoothed";
        EXPECT_EQ(blendedInsideAPatch, 0) << "a texel inside a patch keeps the pattern's colour";
    }
}

} // namespace
