/*
 * Drives the adapter through its states and watches what it reports to callers and listeners.
 * Initialize makes the rewarded placement ready and notifies within the call, so a listener has to
 * be added first to hear it. The testing setters then force states that Initialize alone does not
 * leave behind.
 */
#include "engine/platform/AdvertisingAdapter.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Engine {
namespace {

TEST(AdvertisingAdapter, RewardedPlacementReadyOnceInitialised)
{
    AdvertisingAdapter ads;
    std::vector<std::string> notices;
    ads.AddReadyListener([&](std::string_view placement) { notices.emplace_back(placement); });
    EXPECT_FALSE(ads.IsReady("rewardedVideo"));

    ads.Initialize("7654321");
    EXPECT_TRUE(ads.IsInitialized());
    EXPECT_TRUE(ads.IsReady("rewardedVideo"));
    EXPECT_FALSE(ads.IsReady("interstitial"));
    EXPECT_FALSE(ads.IsShowingAdvert());
    EXPECT_EQ(notices, std::vector<std::string>{"rewardedVideo"});

    ads.Initialize("1111111"); // later calls change nothing
    EXPECT_EQ(ads.GameId(), "7654321");
    EXPECT_EQ(notices.size(), 1u);
}

TEST(AdvertisingAdapter, TestHooksDriveEveryState)
{
    AdvertisingAdapter ads;
    int notices = 0;
    const int listener = ads.AddReadyListener([&](std::string_view) { ++notices; });
    ads.Initialize("7654321");
    ads.SetStateForTesting(AdvertisingAdapter::State::Initializing);
    // Initialised and ready are separate answers: here the first holds while the placement cannot
    // be shown.
    EXPECT_TRUE(ads.IsInitialized());
    EXPECT_FALSE(ads.IsReady("rewardedVideo"));
    ads.SetStateForTesting(AdvertisingAdapter::State::Ready);
    EXPECT_TRUE(ads.IsReady("rewardedVideo"));
    // One notice came from Initialize and one from the return to Ready; Initializing sent none.
    EXPECT_EQ(notices, 2);

    ads.RemoveReadyListener(listener);
    ads.SetStateForTesting(AdvertisingAdapter::State::Ready);
    EXPECT_EQ(notices, 2);
    ads.SetShowingAdvertForTesting(true);
    EXPECT_TRUE(ads.IsShowingAdvert());
}

} // namespace
} // namespace Engine
