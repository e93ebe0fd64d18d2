#pragma once
// Where the game keeps its files. Everything the game writes lives under the data folder: the
// preferences store, the settings file, the device-id seed and the temporary cache ("cache" inside
// the data folder) where shared pictures are written.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class Folders {
public:
    // `dataFolderOverride` comes from --data-dir; empty means the user's default data folder.
    explicit Folders(const std::filesystem::path& dataFolderOverride = {});

    const std::filesystem::path& DataFolder() const { return data_; }
    const std::filesystem::path& TemporaryCacheFolder() const { return cache_; }

    // Creates the data and cache folders (owner-only access for new ones). Logs and returns false
    // on failure; the game then runs with what it can still write.
    bool EnsureCreated() const;

    // $XDG_DATA_HOME/kickgame when that is an absolute path, else ~/.local/share/kickgame.
    static std::filesystem::path DefaultDataFolder();

    // The folder of the running executable ("" when the system does not say).
    static std::filesystem::path ExecutableFolder();

    // The read-only files an installed program keeps under <prefix>/share/<name>, beside its
    // <prefix>/bin: that folder when it holds `marker`, else `fallback` (a build tree's sources).
    static std::filesystem::path InstalledDataFolder(const std::string& name, const std::filesystem::path& marker,
                                                     const std::filesystem::path& fallback);

    // Creates `folder` and its parents; true when it exists afterwards. Logs failures.
    static bool CreateFolder(const std::filesystem::path& folder);

    // Writes `bytes` to a temporary file next to `file`, flushes it to disk and renames it over
    // `file`, so a reader sees either the old or the new content, never a part. Logs failures.
    static bool WriteFileAtomic(const std::filesystem::path& file, std::string_view bytes);

    // The whole file, or nothing when it is missing, unreadable or larger than `maxBytes`
    // (missing files are not logged, the others are).
    static std::optional<std::string> ReadFile(const std::filesystem::path& file, std::size_t maxBytes = 16u << 20);

private:
    std::filesystem::path data_;
    std::filesystem::path cache_;
};

} // namespace Engine
