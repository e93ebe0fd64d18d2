/*
 * Paints the icon at three sizes and samples single pixels: two corners must be transparent, one
 * point grass green and one near the middle almost white.
 */
#include <gtest/gtest.h>

#include "app/game/GameIcon.h"

namespace {

TEST(GameIcon, ABallOnGrassInARoundedSquareAtEverySize)
{
    for (const int size : {16, 64, 256}) {
        const Engine::Image icon = App::GameIcon::Paint(size);
        ASSERT_EQ(icon.Width(), size);
        ASSERT_EQ(icon.Height(), size);
        ASSERT_EQ(icon.Channels(), 4);
        EXPECT_EQ(icon.ColorAt(0, 0).a, 0.0f) << "rounded corner, size " << size;
        EXPECT_EQ(icon.ColorAt(size - 1, size - 1).a, 0.0f) << size;
        // Sample points scale with the size in whole pixels: at 16 the grass is read at (1, 3) and
        // the leather at (6, 6).
        const glm::vec4 grass = icon.ColorAt(size * 8 / 100, size / 5);
        EXPECT_EQ(grass.a, 1.0f) << size;
        EXPECT_GT(grass.g, grass.r + 0.2f) << size;
        const glm::vec4 leather = icon.ColorAt(size * 2 / 5, size * 2 / 5);
        EXPECT_GT(leather.r + leather.g + leather.b, 2.2f) << "white leather beside the centre patch, size " << size;
    }
}

} // namespace
