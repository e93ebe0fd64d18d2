#pragma once
// Shares one file with the desktop. Every request is recorded (tests read them). When launching is
// enabled (the window build), the file is handed to the desktop's opener ("xdg-open" unless told
// otherwise) as a separate process: no shell, the absolute path as one argument, no waiting. The
// opener's fate is read back later (LastOpenerOutcome), once it has ended or not.
#include <filesystem>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace Engine {

class ShareSheet {
public:
    explicit ShareSheet(std::string opener = "xdg-open");
    ~ShareSheet();
    ShareSheet(const ShareSheet&) = delete;
    ShareSheet& operator=(const ShareSheet&) = delete;

    // What became of the last opener started: still running, ended well, or could not take the
    // file (it did not start, or it ended with a failure).
    enum class OpenerOutcome { None, Running, Opened, Failed };

    void SetLaunchEnabled(bool enabled) { launchEnabled_ = enabled; }
    void SetOpener(std::string opener) { opener_ = std::move(opener); }
    bool LaunchEnabled() const { return launchEnabled_; }

    // Records the request; when launching is enabled and the file exists, starts the opener.
    // False (logged) when the file is missing or the opener cannot be started.
    bool ShareFile(const std::filesystem::path& file);

    const std::vector<std::filesystem::path>& SharedFiles() const { return shared_; }
    std::filesystem::path LastSharedFile() const { return shared_.empty() ? std::filesystem::path() : shared_.back(); }
    int LaunchCount() const { return launches_; }
    // Reaps ended openers first.
    OpenerOutcome LastOpenerOutcome();

private:
    bool Launch(const std::filesystem::path& file);
    void ReapFinished();

    std::string opener_;
    bool launchEnabled_ = false;
    std::vector<std::filesystem::path> shared_;
    std::vector<pid_t> children_; // openers not yet reaped
    pid_t lastChild_ = 0;
    OpenerOutcome lastOutcome_ = OpenerOutcome::None;
    int launches_ = 0;
};

} // namespace Engine
