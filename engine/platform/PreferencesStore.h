#pragma once
// The game's key/value preferences (the profile document lives here) in one SQLite file in the data
// folder. Every SetString is committed before it returns (written to the write-ahead log, without
// waiting for the disk to flush): a killed process at any moment leaves the last committed value
// readable; a power cut may lose the last few commits but never leaves a damaged file.
//
// One game process owns a store at a time: it holds "<file>.lock" while the store is open. A second
// process on the same data folder logs a warning, reads what the file held at that moment and keeps
// all its changes in memory for the rest of its session. A damaged file is moved aside as
// "<file>.corrupt" (what could still be read is carried over) and a fresh store takes its place.
//
// Failures are logged and never thrown; the in-memory values stay the game's truth, so a write the
// disk refused is written again with the next successful one. Main thread only.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class PreferencesStore {
public:
    enum class Mode {
        Persistent,       // values are read from and committed to the file
        MemoryOnlyBusy,   // another process holds the store; changes last until this one quits
        MemoryOnlyFailed, // the file could not be opened; changes last until this one quits
    };

    explicit PreferencesStore(const std::filesystem::path& file);
    ~PreferencesStore();
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    // True when the value reached the disk; false when it is kept in memory only (logged).
    bool SetString(std::string_view key, std::string_view value);
    // True when the key is gone from the disk too (or never was there).
    bool DeleteKey(std::string_view key);
    bool HasKey(std::string_view key) const;
    std::vector<std::string> Keys() const;

    // True while some change is kept in memory only because the disk refused it (a full disk).
    bool HasUnsavedChanges() const;
    // Writes the changes the disk refused again; true when none is left unsaved. A failure is
    // logged only when its reason differs from the last one logged.
    bool RetryUnsaved();

    Mode GetMode() const;
    bool IsPersistent() const { return GetMode() == Mode::Persistent; }
    const std::filesystem::path& File() const;

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace Engine
