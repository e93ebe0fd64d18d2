#pragma once
// The game's command line. Known flags:
//   --headless            null renderer and audio, fixed frame time
//   --frames N            stop after N frames
//   --dt SECONDS          fixed frame time in headless mode (default 1/60)
//   --seed N              seed of all randomness (default 1)
//   --data-dir DIR        everything the game writes goes there
//   --script FILE         drive the game from a script (see ScriptDriver.h)
//   --width W --height H  window (or headless screen) size in pixels (default 540 x 960)
//   --set KEY=VALUE       a deployment setting (title_id, ads_game_id, leaderboard_id, platform...)
//   --help, --version     set `help` / `version`: the program prints its usage or version and exits 0
// Games add their own flags with AddOption before Parse.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

struct AppOptions {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::int64_t frames = -1;
    double dt = 1.0 / 60.0;
    std::uint64_t seed = 1;
    std::string dataDir;
    std::string script;
    int width = 540;
    int height = 960;
    std::map<std::string, std::string> settings; // --set KEY=VALUE and the setting flags
    std::map<std::string, std::string> extra;    // game flags registered with AddOption
};

class CommandLine {
public:
    CommandLine();

    // A game flag: `--name VALUE` (takesValue) or `--name`; its value lands in AppOptions::extra.
    void AddOption(const std::string& name, bool takesValue, const std::string& help);
    // A flag that is a deployment setting: `--title-id X` stores settings["title_id"] = X.
    void AddSettingFlag(const std::string& flag, const std::string& settingKey, const std::string& help);

    // nullopt and an error text for unknown or malformed arguments.
    std::optional<AppOptions> Parse(const std::vector<std::string>& args, std::string& error) const;
    std::string Usage(const std::string& program) const;

private:
    struct Option {
        std::string name;
        bool takesValue = false;
        std::string help;
        std::string settingKey;
    };
    const Option* Find(const std::string& name) const;
    std::vector<Option> options_;
};

} // namespace Engine
