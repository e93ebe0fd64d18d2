#include "engine/platform/Haptics.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(Haptics, PulsesCountOnlyWhileSwitchedOn)
{
    Haptics haptics;
    EXPECT_TRUE(haptics.Enabled());
    haptics.HeavyImpact();
    haptics.SetEnabled(false);
    haptics.HeavyImpact();
    haptics.HeavyImpact();
    EXPECT_EQ(haptics.PulseCount(), 1);
    haptics.SetEnabled(true);
    haptics.HeavyImpact();
    EXPECT_EQ(haptics.PulseCount(), 2);
    EXPECT_FALSE(haptics.GameControllersAttached()) << "headless use must not start SDL";
}

// With controller support started and no pad plugged in, a pulse is still counted and harmless.
TEST(Haptics, RumbleWithoutAPadIsHarmless)
{
    Haptics haptics;
    if (!haptics.AttachGameControllers()) GTEST_SKIP() << "no game-controller support here";
    EXPECT_TRUE(haptics.GameControllersAttached());
    haptics.HeavyImpact();
    EXPECT_EQ(haptics.PulseCount(), 1);
}

} // namespace
} // namespace Engine
