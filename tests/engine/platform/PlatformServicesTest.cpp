/*
 * Builds the platform services as a scene system over a prepared data folder and checks that each
 * one looked at here took its state from that folder or from the options.
 */
#include "engine/platform/PlatformServices.h"

#include <fstream>
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "tests/support/TempFolder.h"

namespace Engine {
namespace {

using TestSupport::TempFolder;

TEST(PlatformServices, BringsUpEveryServiceUnderTheDataFolder)
{
    TempFolder temp;
    const auto data = temp / "data";
    std::filesystem::create_directories(data);
    // The unnamed stream is destroyed at the end of this statement, so the text is on file before
    // the services read it.
    std::ofstream(data / Settings::FileName) << R"({"ads_game_id": "7654321"})";

    Scene scene;
    auto& platform =
        scene.AddSystem<PlatformServices>(PlatformServices::Options{data, {{"leaderboard_id", "weekly"}}, false});
    EXPECT_EQ(scene.GetSystem<PlatformServices>(), &platform);
    EXPECT_TRUE(std::filesystem::is_directory(platform.GetFolders().TemporaryCacheFolder()));
    EXPECT_EQ(platform.GetSettings().AdsGameId(), "7654321");
    // The settings file does not name a leaderboard, so this value can only have come from the
    // override in the options.
    EXPECT_EQ(platform.GetSettings().LeaderboardId(), "weekly");
    EXPECT_TRUE(platform.Preferences().IsPersistent());
    EXPECT_EQ(platform.Preferences().File(), data / "preferences.db");
    EXPECT_EQ(platform.GetDeviceId().Value().size(), 64u);
    EXPECT_FALSE(platform.GetShareSheet().LaunchEnabled());
    EXPECT_FALSE(platform.GetHaptics().GameControllersAttached());
}

} // namespace
} // namespace Engine
