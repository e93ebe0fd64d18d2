/*
 * Checks that a share request is recorded whether or not it succeeds, and that an opener program
 * is started only once launching is enabled. Small shell scripts stand in for the opener, so the
 * tests can see what it was given and choose its exit code. ShareFile tells whether the opener
 * could be started; how it ended is learned later, so the tests poll with a deadline.
 */
#include "engine/platform/ShareSheet.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

#include "engine/core/LogCapture.h"
#include "engine/platform/Folders.h"
#include "tests/support/TempFolder.h"

namespace Engine {
namespace {

using TestSupport::TempFolder;
using namespace std::chrono_literals;

TEST(ShareSheet, RecordsRequestsWithoutLaunching)
{
    TempFolder folder;
    const auto picture = folder / "Shared img.png";
    Folders::WriteFileAtomic(picture, "png");
    // This opener could not be started, so the success below shows that launching is off until it
    // is enabled.
    ShareSheet sheet("an-opener-that-does-not-exist");
    EXPECT_TRUE(sheet.ShareFile(picture));
    EXPECT_EQ(sheet.LastSharedFile(), picture);
    EXPECT_EQ(sheet.LaunchCount(), 0);

    LogCapture log;
    EXPECT_FALSE(sheet.ShareFile(folder / "missing.png"));
    // The failed request counts as well: the picture and the missing file make two.
    EXPECT_EQ(sheet.SharedFiles().size(), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "nothing to share"));
}

// The opener gets the path as exactly one argument, spaces and quotes included: no shell between.
TEST(ShareSheet, LaunchedOpenerGetsThePathAsOneArgument)
{
    TempFolder folder;
    // A shell would split this name at the spaces, strip the quotes and run the part in $(...).
    const auto picture = folder / "Shared img 'x' $(touch injected).png";
    Folders::WriteFileAtomic(picture, "png");
    const auto opener = folder / "opener.sh";
    const auto report = folder / "report.txt";
    // The script writes the argument count and the first argument to a temporary name and then
    // renames it, so the polling loop never sees a half-written report.
    Folders::WriteFileAtomic(opener, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" + report.string() +
                                         ".tmp\"\n"
                                         "mv \"" +
                                         report.string() + ".tmp\" \"" + report.string() + "\"\n");
    // The script is started as a program, which needs the execute permission.
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);

    ShareSheet sheet(opener.string());
    sheet.SetLaunchEnabled(true);
    ASSERT_TRUE(sheet.ShareFile(picture));
    EXPECT_EQ(sheet.LaunchCount(), 1);

    // The opener runs as a separate process and may still be working when ShareFile returns. The
    // deadline keeps a broken opener from hanging the test.
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!std::filesystem::exists(report) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(5ms);
    EXPECT_EQ(Folders::ReadFile(report), "1\n" + picture.string() + "\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "injected"));
}

TEST(ShareSheet, MissingOpenerIsLogged)
{
    TempFolder folder;
    const auto picture = folder / "Shared img.png";
    Folders::WriteFileAtomic(picture, "png");
    ShareSheet sheet("kick-no-such-opener");
    sheet.SetLaunchEnabled(true);
    LogCapture log;
    // A program that cannot be started is known at once, so no polling is needed here, and the
    // request is still recorded.
    EXPECT_FALSE(sheet.ShareFile(picture));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot start"));
    EXPECT_EQ(sheet.LastSharedFile(), picture);
    EXPECT_EQ(sheet.LastOpenerOutcome(), ShareSheet::OpenerOutcome::Failed);
}

// An opener that starts but cannot take the file (no program for pictures) is a failure too.
TEST(ShareSheet, TheLastOpenersExitTellsWhetherItTookTheFile)
{
    TempFolder folder;
    const auto picture = folder / "Shared img.png";
    Folders::WriteFileAtomic(picture, "png");
    for (const auto& [script, expected] : {std::pair{"exit 0", ShareSheet::OpenerOutcome::Opened},
                                           std::pair{"exit 3", ShareSheet::OpenerOutcome::Failed}}) {
        const auto opener = folder / "opener.sh";
        Folders::WriteFileAtomic(opener, std::string("#!/bin/sh\n") + script + "\n");
        // The script is written anew in each round, so its permissions are set again too.
        std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
        ShareSheet sheet(opener.string());
        EXPECT_EQ(sheet.LastOpenerOutcome(), ShareSheet::OpenerOutcome::None);
        sheet.SetLaunchEnabled(true);
        // True even for the script that exits with 3, because it did start; only the outcome read
        // later tells the two apart.
        ASSERT_TRUE(sheet.ShareFile(picture));
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        // If the deadline passes first, the outcome is still Running and the comparison below
        // fails.
        while (sheet.LastOpenerOutcome() == ShareSheet::OpenerOutcome::Running &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(5ms);
        EXPECT_EQ(sheet.LastOpenerOutcome(), expected) << script;
    }
}

} // namespace
} // namespace Engine
