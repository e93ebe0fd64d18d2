#pragma once
// The platform layer in one place for the game: folders, settings, preferences, device id, haptics,
// share sheet, advertising and leaderboard, owned by the scene so that any component reaches them
// through scene.GetSystem<Engine::PlatformServices>(). The HTTP client is its own system
// (HttpSystem), because it takes part in the frame.
//
// Construction creates the data folders, reads the settings, opens the preferences store (busy or
// failing stores fall back to memory, see PreferencesStore) and derives the device id.
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/platform/AdvertisingAdapter.h"
#include "engine/platform/DeviceId.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/LeaderboardAdapter.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/platform/Settings.h"
#include "engine/platform/ShareSheet.h"

namespace Engine {

class PlatformServices : public EngineSystem {
public:
    static constexpr const char* PreferencesFileName = "preferences.db";

    struct Options {
        std::filesystem::path dataFolder;      // --data-dir; empty: the user's default
        Settings::Overrides settingsOverrides; // command-line settings, applied over settings.json
        bool windowMode = false;               // hands shared files to the desktop, rumbles pads
    };

    explicit PlatformServices(const Options& options);
    // `machineIdFiles`: where the machine id is read (see DeviceId). Tests that play two devices
    // on one machine name none, so each data folder's own seed makes the id.
    PlatformServices(const Options& options, const std::vector<std::filesystem::path>& machineIdFiles);

    // Hands shared files to the desktop and rumbles pads (what windowMode does when built). Called
    // on the thread that owns the window, for services built on another with windowMode off.
    void AttachWindow();

    const Folders& GetFolders() const { return folders_; }
    const Settings& GetSettings() const { return settings_; }
    PreferencesStore& Preferences() { return *preferences_; }
    const DeviceId& GetDeviceId() const { return deviceId_; }
    Haptics& GetHaptics() { return haptics_; }
    ShareSheet& GetShareSheet() { return shareSheet_; }
    AdvertisingAdapter& Advertising() { return advertising_; }
    LeaderboardAdapter& Leaderboard() { return leaderboard_; }

private:
    Folders folders_;
    Settings settings_;
    std::unique_ptr<PreferencesStore> preferences_;
    DeviceId deviceId_;
    Haptics haptics_;
    ShareSheet shareSheet_;
    AdvertisingAdapter advertising_;
    LeaderboardAdapter leaderboard_;
};

} // namespace Engine
