#include <gtest/gtest.h>

#include "backend/RateLimiter.h"

namespace Backend {
namespace {

using namespace std::chrono_literals;

TEST(RateLimiterTest, BucketsRefillAtTheirRateUpToTheBurst)
{
    RateLimiter limiter(2.0, 3.0);
    const RateLimiter::TimePoint start{};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(limiter.TryTake("a", start), 0) << i;
    }
    EXPECT_EQ(limiter.TryTake("a", start), 1);
    EXPECT_EQ(limiter.TryTake("a", start + 499ms), 1);
    EXPECT_EQ(limiter.TryTake("a", start + 500ms), 0);
    // A long rest refills to the burst and no further.
    const auto later = start + 1h;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(limiter.TryTake("a", later), 0) << i;
    }
    EXPECT_GT(limiter.TryTake("a", later), 0);
    EXPECT_EQ(limiter.TryTake("b", later), 0);
}

TEST(RateLimiterTest, RetryAfterRoundsUpToWholeSeconds)
{
    RateLimiter limiter(0.25, 1.0);
    const RateLimiter::TimePoint start{};
    EXPECT_EQ(limiter.TryTake("a", start), 0);
    EXPECT_EQ(limiter.TryTake("a", start), 4);
    EXPECT_EQ(limiter.TryTake("a", start + 3500ms), 1);
}

TEST(RateLimiterTest, AClockThatStepsBackRefillsNothing)
{
    RateLimiter limiter(1.0, 1.0);
    const RateLimiter::TimePoint start = RateLimiter::TimePoint{} + 1h;
    EXPECT_EQ(limiter.TryTake("a", start), 0);
    EXPECT_GT(limiter.TryTake("a", start - 30min), 0);
    EXPECT_EQ(limiter.TryTake("a", start + 1s), 0);
}

TEST(RateLimiterTest, ManyIdleKeysAreForgotten)
{
    RateLimiter limiter(10.0, 2.0);
    const RateLimiter::TimePoint start{};
    for (int i = 0; i < 5000; ++i) {
        limiter.TryTake("key" + std::to_string(i), start);
    }
    limiter.TryTake("fresh", start + 1min);
    EXPECT_LT(limiter.TrackedKeys(), 5000u);
}

TEST(RateLimiterTest, ARateOfZeroLetsEverythingThrough)
{
    RateLimiter limiter(0.0, 1.0);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(limiter.TryTake("a", RateLimiter::TimePoint{}), 0);
    }
}

} // namespace
} // namespace Backend
