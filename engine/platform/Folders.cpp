/*
 * Chooses where the game's data lives and does the file work there, mostly through POSIX calls.
 * The constructor only computes the data and cache paths; EnsureCreated makes them, and must come
 * before WriteFileAtomic writes there, since that does not create folders. Failures come back as
 * false, nullopt, an empty path or a fallback.
 */
#include "engine/platform/Folders.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "engine/core/Log.h"

namespace Engine {
namespace {

constexpr const char* GameFolderName = "kickgame";
constexpr const char* CacheFolderName = "cache";

std::string ErrnoText(int error) { return std::strerror(error); }

std::filesystem::path HomeFolder()
{
    // An empty HOME counts as unset, and the user database is asked instead.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* result = nullptr;
    // getpwuid_r returns 0 with a null result when the user has no entry, so both are checked.
    // pw_dir points into buffer; the returned path copies it before buffer goes.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result && result->pw_dir)
        return result->pw_dir;
    return {};
}

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        // write may take only part of the data: if 4 of 10 bytes go out, the loop comes round with
        // the other 6. A call interrupted by a signal is simply repeated.
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The rename is only durable once the folder entry itself reaches the disk.
void SyncFolder(const std::filesystem::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Failure is ignored here: the file is already in place under its final name.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

Folders::Folders(const std::filesystem::path& dataFolderOverride)
{
    std::error_code error;
    std::filesystem::path data = dataFolderOverride.empty() ? DefaultDataFolder() : dataFolderOverride;
    // Made absolute once, so a later change of working directory does not move the data.
    data_ = std::filesystem::absolute(data, error).lexically_normal();
    if (error) data_ = data.lexically_normal();
    cache_ = data_ / CacheFolderName;
}

std::filesystem::path Folders::DefaultDataFolder()
{
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        const std::filesystem::path base(xdg);
        if (base.is_absolute()) return base / GameFolderName;
        Log::Warning("Folders: XDG_DATA_HOME is not an absolute path; ignoring it");
    }
    const std::filesystem::path home = HomeFolder();
    if (!home.empty()) return home / ".local" / "share" / GameFolderName;
    Log::Warning("Folders: no home folder; keeping the game's data in the current folder");
    return std::filesystem::path(GameFolderName);
}

std::filesystem::path Folders::ExecutableFolder()
{
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : executable.parent_path();
}

std::filesystem::path Folders::InstalledDataFolder(const std::string& name, const std::filesystem::path& marker,
                                                   const std::filesystem::path& fallback)
{
    const std::filesystem::path executable = ExecutableFolder();
    if (executable.empty()) return fallback;
    // For an executable /opt/game/bin/run this gives /opt/game/share/<name>. The marker must exist
    // there, or the fallback is used.
    const std::filesystem::path installed = (executable.parent_path() / "share" / name).lexically_normal();
    std::error_code error;
    return std::filesystem::is_regular_file(installed / marker, error) ? installed : fallback;
}

// The cache lies inside the data folder, so it is tried only once that exists.
bool Folders::EnsureCreated() const { return CreateFolder(data_) && CreateFolder(cache_); }

bool Folders::CreateFolder(const std::filesystem::path& folder)
{
    if (folder.empty()) return false;
    std::filesystem::path partial;
    for (const auto& part : folder) {
        partial /= part;
        // Creates each level in turn: for /a/b it tries /, /a and /a/b, with access for the owner
        // only. Levels that exist are fine.
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
            Log::Error("Folders: cannot create folder \"" + partial.string() + "\": " + ErrnoText(errno));
            return false;
        }
    }
    std::error_code error;
    // EEXIST is also what mkdir reports when a plain file has the name, so the final path is
    // checked.
    if (!std::filesystem::is_directory(folder, error)) {
        Log::Error("Folders: \"" + folder.string() + "\" exists but is not a folder");
        return false;
    }
    return true;
}

bool Folders::WriteFileAtomic(const std::filesystem::path& file, std::string_view bytes)
{
    // The temporary file sits beside the target because rename cannot cross file systems. mkostemp
    // replaces the X's in temp itself, which is why temp is a writable string.
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    std::string temp = (folder / ("." + file.filename().string() + ".tmp-XXXXXX")).string();
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        Log::Error("Folders: cannot write \"" + file.string() + "\": " + ErrnoText(errno));
        return false;
    }
    // The contents must reach the disk before the rename; otherwise a crash could leave the final
    // name on an incomplete file.
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // Saved at once, because close and unlink may overwrite errno.
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        ::unlink(temp.c_str());
        Log::Error("Folders: cannot write \"" + file.string() + "\": " + ErrnoText(written ? errno : writeError));
        return false;
    }
    // rename replaces the target in one step, so a reader sees either the old file or the new one.
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        const int renameError = errno;
        ::unlink(temp.c_str());
        Log::Error("Folders: cannot replace \"" + file.string() + "\": " + ErrnoText(renameError));
        return false;
    }
    SyncFolder(folder);
    return true;
}

std::optional<std::string> Folders::ReadFile(const std::filesystem::path& file, std::size_t maxBytes)
{
    std::error_code error;
    // A missing file is an ordinary answer and is not logged, unlike the failures below.
    if (!std::filesystem::exists(file, error)) return std::nullopt;
    const auto size = std::filesystem::file_size(file, error);
    if (error) {
        Log::Warning("Folders: cannot read \"" + file.string() + "\": " + error.message());
        return std::nullopt;
    }
    // Checked before allocating; a file of exactly maxBytes is still accepted.
    if (size > maxBytes) {
        Log::Warning("Folders: \"" + file.string() + "\" is too large (" + std::to_string(size) + " bytes)");
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::string content(static_cast<std::size_t>(size), '\0');
    // A file that shrank since its size was taken gives a short read and fails. An empty file
    // succeeds with an empty string, not nullopt.
    if (!in || !in.read(content.data(), static_cast<std::streamsize>(content.size()))) {
        Log::Warning("Folders: cannot read \"" + file.string() + "\"");
        return std::nullopt;
    }
    return content;
}

} // namespace Engine
