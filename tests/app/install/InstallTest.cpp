// `cmake --install` into a fresh prefix, then the installed game run from an unrelated folder: it
// must find its content beside its executable, not in the sources it was built from.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/render/PngFile.h"

namespace fs = std::filesystem;

namespace {

// A missing file reads as an empty string, so the text checks on it fail instead of throwing.
std::string Slurp(const fs::path& p)
{
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Gives the command's exit code, or -1 when the shell itself did not exit normally.
int Shell(const std::string& command)
{
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The install runs once for the whole suite, and the tests share its prefix and its result through
// static members.
class Install : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        root_ = fs::temp_directory_path() / ("kickgame-install-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "elsewhere");
        // The KICK_ macros are string literals that the compiler joins with their neighbours. The
        // outcome is only stored here; each test asserts it and prints install.txt, which holds
        // both output streams.
        installed_ = Shell("'" KICK_CMAKE_COMMAND "' --install '" KICK_BINARY_DIR "' --prefix '" + Prefix().string() +
                           "' >'" + (root_ / "install.txt").string() + "' 2>&1") == 0;
    }
    static void TearDownTestSuite() { fs::remove_all(root_); }

    static fs::path Prefix() { return root_ / "prefix"; }

    // Runs `program` with `args` from a folder that holds nothing of the game; 0 when it exits 0.
    static int RunInstalled(const std::string& program, const std::string& args, const fs::path& output)
    {
        // If cd fails, && keeps the program from starting and the result is not 0. HOME names a
        // folder that nothing here creates, so its mere existence later shows that the program
        // wrote there.
        return Shell("cd '" + (root_ / "elsewhere").string() + "' && env HOME='" + (root_ / "home").string() + "' '" +
                     (Prefix() / "bin" / program).string() + "' " + args + " >'" + output.string() + "' 2>&1");
    }

    static inline fs::path root_;
    static inline bool installed_ = false;
};

TEST_F(Install, PutsTheGameTheServiceTheContentTheDesktopEntryAndTheIconUnderThePrefix)
{
    ASSERT_TRUE(installed_) << Slurp(root_ / "install.txt");
    for (const char* file : {"bin/kickgame", "bin/kickbackend", "share/kickgame/data/scene.json",
                             "share/kickgame/data/catalogue/countries.json", "share/applications/kickgame.desktop"})
        EXPECT_TRUE(fs::is_regular_file(Prefix() / file)) << file;

    const std::string entry = Slurp(Prefix() / "share/applications/kickgame.desktop");
    EXPECT_EQ(entry.rfind("[Desktop Entry]\n", 0), 0u);
    // The line breaks on both sides demand the whole line: "Exec=kickgame --flag" would not match.
    for (const char* line : {"\nExec=kickgame\n", "\nIcon=kickgame\n", "\nType=Application\n"})
        EXPECT_NE(entry.find(line), std::string::npos) << line;

    const auto icon = Engine::PngFile::Read((Prefix() / "share/icons/hicolor/256x256/apps/kickgame.png").string());
    // Stops the test before an icon that could not be read is dereferenced.
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->Width(), 256);
    EXPECT_EQ(icon->Height(), 256);
}

TEST_F(Install, TheInstalledGameRunsHeadlessFromAnotherFolderOnItsInstalledContent)
{
    ASSERT_TRUE(installed_) << Slurp(root_ / "install.txt");
    const fs::path data = root_ / "data";
    const fs::path output = root_ / "game.txt";
    ASSERT_EQ(RunInstalled("kickgame", "--headless --frames 120 --data-dir '" + data.string() + "'", output), 0)
        << Slurp(output);
    const std::string log = Slurp(data / "kickgame.log");
    // The path is built from this test's prefix and closed by a line break, so content taken from
    // the source folder, or from a longer path, does not match.
    EXPECT_NE(log.find("Content: " + (Prefix() / "share/kickgame").string() + "\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
    EXPECT_FALSE(fs::exists(root_ / "home")) << "the game wrote outside its data folder";

    // Overwrites the game's output in the same file, so the next check reads only the backend's
    // answer.
    EXPECT_EQ(RunInstalled("kickbackend", "--version", output), 0);
    EXPECT_EQ(Slurp(output).rfind("kickbackend ", 0), 0u) << Slurp(output);
}

} // namespace
