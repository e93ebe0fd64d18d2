/*
 * Records share requests and, when launching is enabled, starts the opener with posix_spawnp
 * without waiting for it. Child ids stay in children_ until ReapFinished collects them with a
 * non-blocking waitpid, which happens on each share, each outcome query and at destruction.
 */
#include "engine/platform/ShareSheet.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <utility>

#include "engine/core/Log.h"

extern char** environ;

namespace Engine {
namespace {

// posix_spawn's file actions and argv arrays, released however the launch ends.
class SpawnActions {
public:
    SpawnActions() { ok_ = posix_spawn_file_actions_init(&actions_) == 0; }
    ~SpawnActions()
    {
        // Destroying file actions that were never initialised is undefined, hence the flag.
        if (ok_) posix_spawn_file_actions_destroy(&actions_);
    }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;

    bool Ok() const { return ok_; }
    posix_spawn_file_actions_t* Get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_{};
    bool ok_ = false;
};

} // namespace

ShareSheet::ShareSheet(std::string opener) : opener_(std::move(opener)) {}

ShareSheet::~ShareSheet() { ReapFinished(); }

bool ShareSheet::ShareFile(const std::filesystem::path& file)
{
    // Recorded before the checks, so a missing file is listed too.
    shared_.push_back(file);
    ReapFinished();

    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(file, error);
    if (error) absolute = file;

    if (!std::filesystem::is_regular_file(absolute, error)) {
        Log::Warning("ShareSheet: nothing to share at \"" + absolute.string() + "\"");
        return false;
    }
    // With launching off, an existing file counts as shared although no process starts.
    if (!launchEnabled_) return true;
    return Launch(absolute);
}

bool ShareSheet::Launch(const std::filesystem::path& file)
{
    SpawnActions actions;
    // The opener gets an empty standard input, so it cannot take input meant for the game's
    // terminal.
    if (!actions.Ok() || posix_spawn_file_actions_addopen(actions.Get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0) != 0) {
        Log::Error("ShareSheet: cannot prepare the opener");
        return false;
    }
    // The path starts with '/', so the opener can never read it as an option.
    std::string program = opener_;
    std::string path = file.string();
    // argv needs writable, null-terminated strings, hence the local copies; they must outlive the
    // spawn call.
    char* argv[] = {program.data(), path.data(), nullptr};
    pid_t child = 0;
    // The error comes back as the return value, not through errno.
    const int result = posix_spawnp(&child, program.c_str(), actions.Get(), nullptr, argv, environ);
    if (result != 0) {
        Log::Error("ShareSheet: cannot start \"" + opener_ + "\": " + std::strerror(result));
        lastOutcome_ = OpenerOutcome::Failed;
        return false;
    }
    children_.push_back(child);
    lastChild_ = child;
    lastOutcome_ = OpenerOutcome::Running;
    ++launches_;
    Log::Info("ShareSheet: shared \"" + path + "\"");
    return true;
}

ShareSheet::OpenerOutcome ShareSheet::LastOpenerOutcome()
{
    ReapFinished();
    return lastOutcome_;
}

void ShareSheet::ReapFinished()
{
    std::erase_if(children_, [this](pid_t child) {
        int status = 0;
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        // waitpid gives 0 while the child runs. ECHILD means there is no such child left to wait
        // for, so the id is dropped as well.
        const bool ended = done == child || (done < 0 && errno == ECHILD);
        // Older openers are reaped without touching the outcome. Success needs a normal exit with
        // status 0; a signal or an unknown status counts as Failed.
        if (ended && child == lastChild_) {
            const bool ok = done == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
            lastOutcome_ = ok ? OpenerOutcome::Opened : OpenerOutcome::Failed;
            if (!ok) Log::Warning("ShareSheet: \"" + opener_ + "\" could not open the file");
        }
        return ended;
    });
}

} // namespace Engine
