/*
 * Checks where game data is stored and how files are written and read there. Tests work in
 * temporary folders or under environment variables that are put back afterwards. Failures are
 * expected as false or empty results, with a failed write also logged as an error.
 */
#include "engine/platform/Folders.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>

#include "engine/core/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace Engine {
namespace {

using TestSupport::TempFolder;

// Sets an environment variable for one scope, restoring the old value afterwards.
class ScopedEnv {
public:
    // A null value removes the variable for the scope. The name is kept as a pointer, so it must
    // outlive the object; string literals do.
    ScopedEnv(const char* name, const char* value) : name_(name)
    {
        // The old value is copied before the change, because setenv and unsetenv may invalidate
        // the pointer from getenv.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    // An empty old_ means the variable was not set before, so it is removed again and not left as
    // an empty string.
    ~ScopedEnv()
    {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(Folders, DefaultDataFolderFollowsXdgThenHome)
{
    const ScopedEnv home("HOME", "/home/player");
    {
        const ScopedEnv xdg("XDG_DATA_HOME", "/xdg/data");
        EXPECT_EQ(Folders::DefaultDataFolder(), "/xdg/data/kickgame");
    }
    {
        // A relative XDG path is ignored, as if the variable were not set, and the folder under
        // HOME is used.
        const ScopedEnv xdg("XDG_DATA_HOME", "relative/data");
        EXPECT_EQ(Folders::DefaultDataFolder(), "/home/player/.local/share/kickgame");
    }
    const ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(Folders::DefaultDataFolder(), "/home/player/.local/share/kickgame");
}

TEST(Folders, OverrideAndCacheInsideTheDataFolder)
{
    TempFolder temp;
    const Folders folders(temp / "game" / "data");
    EXPECT_EQ(folders.DataFolder(), temp / "game" / "data");
    EXPECT_EQ(folders.TemporaryCacheFolder(), temp / "game" / "data" / "cache");
    // Neither "game" nor "data" exists yet, so the parent folders have to be created as well.
    ASSERT_TRUE(folders.EnsureCreated());
    EXPECT_TRUE(std::filesystem::is_directory(folders.TemporaryCacheFolder()));
    EXPECT_TRUE(Folders(std::filesystem::path("relative")).DataFolder().is_absolute());
}

TEST(Folders, AtomicWriteReplacesWholeFileAndLeavesNoTemporaries)
{
    TempFolder temp;
    const auto file = temp / "Shared img.png";
    ASSERT_TRUE(Folders::WriteFileAtomic(file, "first version, longer"));
    // The explicit length keeps the zero byte as the seventh character, which shows that content
    // is treated as bytes and not as a C string.
    ASSERT_TRUE(Folders::WriteFileAtomic(file, std::string("second\0", 7)));
    EXPECT_EQ(Folders::ReadFile(file), std::string("second\0", 7));
    // One entry in the folder means that the temporary file used for the replacement is gone.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.Path()), {}), 1);
}

TEST(Folders, FailuresAreLoggedNotThrown)
{
    TempFolder temp;
    LogCapture log;
    EXPECT_FALSE(Folders::WriteFileAtomic(temp / "missing-folder" / "file", "x"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot write"));
    Folders::WriteFileAtomic(temp / "plain-file", "x");
    // The parent is a plain file, so no folder can be made below it.
    EXPECT_FALSE(Folders::CreateFolder(temp / "plain-file" / "sub"));
    EXPECT_FALSE(Folders::ReadFile(temp / "absent"));
    EXPECT_FALSE(Folders::ReadFile(temp / "plain-file", 0)) << "larger than the limit";
}

} // namespace
} // namespace Engine

namespace Engine {
namespace {

TEST(InstalledFolders, TheExecutablesFolderIsKnownAndABuildTreeFallsBackToItsSources)
{
    const std::filesystem::path executable = Folders::ExecutableFolder();
    ASSERT_FALSE(executable.empty());
    EXPECT_TRUE(std::filesystem::exists(executable / "test_engine_platform"));
    // No installed data lies beside the test program, so the fallback path comes back unchanged.
    EXPECT_EQ(Folders::InstalledDataFolder("kickgame", "data/scene.json", "/sources/content"), "/sources/content");
}

} // namespace
} // namespace Engine
