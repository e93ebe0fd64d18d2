#pragma once
// The device's unique identifier for this game: stable across starts and reinstalls on the same
// machine, different for every game on it, and never the machine's own id (it is a keyed digest of
// it, lower-case hex, 64 characters). Without a machine id, a random seed saved in the data folder
// stands in (stable until the data folder is removed).
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class DeviceId {
public:
    enum class Source {
        MachineId,   // from the first readable machine-id file
        SavedSeed,   // from the random seed in the data folder
        SessionSeed, // the seed could not be saved: the id lasts for this session only
    };

    static constexpr const char* SeedFileName = "device-seed";

    // Reads "/etc/machine-id", then "/var/lib/dbus/machine-id".
    explicit DeviceId(const std::filesystem::path& dataFolder);
    DeviceId(const std::vector<std::filesystem::path>& machineIdFiles, const std::filesystem::path& dataFolder);

    const std::string& Value() const { return value_; }
    Source GetSource() const { return source_; }

    // The identifier made from a raw id (a machine id or a seed).
    static std::string Derive(std::string_view rawId);

private:
    std::string value_;
    Source source_ = Source::SessionSeed;
};

} // namespace Engine
