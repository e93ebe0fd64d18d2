#pragma once
// Deployment configuration: "settings.json" in the data folder, then command-line overrides on top.
// Every key is optional; a missing or malformed file, an unknown key or an unusable value is logged
// and leaves the default in place.
//
//   title_id              ""                     empty: the embedded local backend is used
//   backend_base_url      ""                     empty: derived from the title id (or the local one)
//   ads_game_id           "1234567"
//   leaderboard_id        "highscore_distance"
//   platform              "desktop"              "desktop", "android", "ios" or "editor"
//   http_timeout_seconds  10                     0.5 to 120
//   msaa_samples          4                      multisampled edges of the window: 0 (off), 2, 4, 8 or 16;
//                                                a software rasteriser draws without them
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace Engine {

enum class RunningPlatform { Desktop, Android, IOS, Editor };

class Settings {
public:
    using Overrides = std::vector<std::pair<std::string, std::string>>; // later entries win
    static constexpr const char* FileName = "settings.json";

    Settings() = default; // the defaults

    // Quiet: nothing is logged (for a first look at the settings when a later Load reports them).
    enum class Reporting { Logged, Quiet };
    static Settings Load(const std::filesystem::path& file, const Overrides& overrides = {},
                         Reporting reporting = Reporting::Logged);

    // Applies one setting given as text (the form overrides take). Logs and returns false for an
    // unknown key or an unusable value.
    bool Set(std::string_view key, std::string_view value);

    const std::string& TitleId() const { return titleId_; }
    const std::string& BackendBaseUrl() const { return backendBaseUrl_; }
    const std::string& AdsGameId() const { return adsGameId_; }
    const std::string& LeaderboardId() const { return leaderboardId_; }
    RunningPlatform Platform() const { return platform_; }
    double HttpTimeoutSeconds() const { return httpTimeoutSeconds_; }
    int MsaaSamples() const { return msaaSamples_; }
    bool UsesLocalBackend() const { return titleId_.empty(); }

    static std::string_view PlatformName(RunningPlatform platform);

private:
    void ApplyFile(const std::filesystem::path& file);
    void Report(LogLevel level, std::string_view message) const;

    std::string titleId_;
    std::string backendBaseUrl_;
    std::string adsGameId_ = "1234567";
    std::string leaderboardId_ = "highscore_distance";
    RunningPlatform platform_ = RunningPlatform::Desktop;
    double httpTimeoutSeconds_ = 10.0;
    int msaaSamples_ = 4;
    bool quiet_ = false;
};

} // namespace Engine
