#pragma once
// Shares one file with the desktop. Every request is recorded (tests read them). When launching is
// enabled (the window build), the file is handed to the desktop's opener ("xdg-open" unless told
// otherwise) as a separate process: no shell, the absolute path as one argument, no waiting.
#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace Engine {

class ShareSheet {
public:
    explicit ShareSheet(std::string opener = "xdg-open");
    ~ShareSheet();
    ShareSheet(const ShareSheet&) = delete;
    ShareSheet& operator=(const ShareSheet&) = delete;

    void SetLaunchEnabled(bool enabled) { launchEnabled_ = enabled; }
    bool LaunchEnabled() const { return launchEnabled_; }

    // Records the request; when launching is enabled and the file exists, starts the opener.
    // False (logged) when the file is missing or the opener cannot be started.
    bool ShareFile(const std::filesystem::path& file);

    const std::vector<std::filesystem::path>& SharedFiles() const { return shared_; }
    std::filesystem::path LastSharedFile() const { return shared_.empty() ? std::filesystem::path() : shared_.back(); }
    int LaunchCount() const { return launches_; }

private:
    bool Launch(const std::filesystem::path& file);
    void ReapFinished();

    std::string opener_;
    bool launchEnabled_ = false;
    std::vector<std::filesystem::path> shared_;
    std::vector<pid_t> children_; // openers not yet reaped
    int launches_ = 0;
};

} // namespace Engine
