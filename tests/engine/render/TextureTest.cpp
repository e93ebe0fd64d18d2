#include <gtest/gtest.h>

#include <cstdint>

#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace {

using Engine::Image;
using Engine::Texture;
using Engine::TextureSettings;

// A coverage texture keeps a one-channel picture (its alpha) as it is, a quarter of the memory of
// RGBA; a texture that is not coverage, or stops being it, holds the picture as white with that
// alpha; other pictures become RGBA.
TEST(Texture, KeepsACoveragePictureInItsOneChannelAndWidensItWhenNeeded)
{
    Image alpha(3, 2, 1);
    for (int i = 0; i < 6; ++i) alpha.Data()[i] = static_cast<std::uint8_t>(40 * i);
    TextureSettings coverage;
    coverage.coverageOnly = true;

    auto expectWhiteWithAlpha = [&](const Image& image) {
        ASSERT_EQ(image.Channels(), 4);
        for (int i = 0; i < 6; ++i) {
            const std::uint8_t* p = image.Data() + 4 * i;
            EXPECT_EQ(p[0], 255);
            EXPECT_EQ(p[1], 255);
            EXPECT_EQ(p[2], 255);
            EXPECT_EQ(p[3], 40 * i);
        }
    };

    Texture kept(alpha, coverage);
    EXPECT_EQ(kept.Pixels().Channels(), 1);
    EXPECT_EQ(kept.Width(), 3);
    EXPECT_EQ(kept.Height(), 2);
    kept.SetSettings(TextureSettings{});
    expectWhiteWithAlpha(kept.Pixels());

    expectWhiteWithAlpha(Texture(alpha).Pixels());
    Texture replaced(Image(1, 1, 4), coverage);
    replaced.SetPixels(alpha);
    EXPECT_EQ(replaced.Pixels().Channels(), 1);

    Image rgb(2, 2, 3);
    EXPECT_EQ(Texture(rgb, coverage).Pixels().Channels(), 4);
}

} // namespace
