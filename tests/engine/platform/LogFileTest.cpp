/*
 * Checks that log lines reach a file only while a LogFile object is alive, that earlier runs are
 * kept under numbered names, and that an unwritable folder costs only the file. Log is reached
 * through static calls, so its console switch outlives a test and is turned back on once the noisy
 * part is over. The tests work in temporary folders, and the first two read the files back as
 * text.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/LogCapture.h"
#include "engine/platform/LogFile.h"
#include "tests/support/TempFolder.h"

namespace {

using Engine::LogFile;

std::string Slurp(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// One run: opens the log file, logs `line`, closes it.
void RunLogging(const std::filesystem::path& folder, const std::string& line)
{
    LogFile file(folder);
    ASSERT_TRUE(file.IsOpen());
    Engine::Log::Info(line);
}

TEST(LogFile, EveryLineOfARunLandsInTheFileWithItsLevelUntilTheFileCloses)
{
    TestSupport::TempFolder folder;
    Engine::Log::SetConsoleEnabled(false);
    {
        // The inner scope ends the file's life before the last line is logged, which is how the
        // test tells a closed log from an open one.
        LogFile file(folder.Path());
        ASSERT_TRUE(file.IsOpen());
        EXPECT_EQ(file.Path(), folder / "kickgame.log");
        Engine::Log::Info("first line");
        Engine::Log::Error("the second line");
    }
    Engine::Log::Info("after the file closed");
    Engine::Log::SetConsoleEnabled(true);
    const std::string text = Slurp(folder / "kickgame.log");
    EXPECT_NE(text.find("[info] first line\n"), std::string::npos) << text;
    EXPECT_NE(text.find("[error] the second line\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("after the file closed"), std::string::npos) << text;
}

TEST(LogFile, KeepsTheLastRunsNewestFirstAndDropsTheOldest)
{
    TestSupport::TempFolder folder;
    Engine::Log::SetConsoleEnabled(false);
    // Two runs more than are kept, so the two oldest must have been dropped by the end.
    for (int run = 1; run <= LogFile::KeptRuns + 2; ++run) RunLogging(folder.Path(), "run " + std::to_string(run));
    Engine::Log::SetConsoleEnabled(true);
    const int last = LogFile::KeptRuns + 2;
    for (int age = 0; age < LogFile::KeptRuns; ++age) {
        const std::string text = Slurp(LogFile::RunFile(folder.Path(), age));
        // Age 0 is the newest: if KeptRuns were 5, seven runs would be made, age 0 would hold "run
        // 7" and age 4 "run 3". The newline in the search text stops "run 1" from matching "run
        // 10".
        EXPECT_NE(text.find("run " + std::to_string(last - age) + "\n"), std::string::npos) << age << ": " << text;
    }
    EXPECT_EQ(LogFile::RunFile(folder.Path(), 1), folder / "kickgame.1.log");
    // Kept ages go from 0 to KeptRuns - 1, so the file for age KeptRuns must not exist.
    EXPECT_FALSE(std::filesystem::exists(LogFile::RunFile(folder.Path(), LogFile::KeptRuns)));
}

TEST(LogFile, AFolderThatCannotBeWrittenLeavesTheConsoleLogGoing)
{
    TestSupport::TempFolder folder;
    // Has to exist before the LogFile, whose constructor logs the warning looked for below.
    Engine::LogCapture capture;
    LogFile file(folder / "missing" / "deeper");
    EXPECT_FALSE(file.IsOpen());
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Warning, "Log file: cannot write"));
    Engine::Log::Info("still logged");
    EXPECT_TRUE(capture.Contains("still logged"));
}

} // namespace
