// Runs the real game executable headless, the way players' tools and CI do.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "app/Version.h"

namespace fs = std::filesystem;

namespace {

// What one run left behind, copied into strings because the next Run overwrites the files they
// came from.
struct Result {
    int exitCode = -1;
    std::string out;
    std::string err;
};

class GameBinary : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test name keep tests that run in parallel processes out of each
        // other's folders.
        root_ = fs::temp_directory_path() / ("kickgame-test-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        // Only the home folder itself is made. The XDG and TMPDIR folders that Run names inside it
        // do not exist yet, so creating even one of them makes HomeIsEmpty false.
        fs::create_directories(root_ / "home");
        fs::create_directories(root_ / "data");
    }
    void TearDown() override { fs::remove_all(root_); }

    // The shell sees args as written, so "--dt -1" becomes two arguments and callers put single
    // quotes around paths.
    Result Run(const std::string& args) const
    {
        const fs::path out = root_ / "stdout.txt";
        const fs::path err = root_ / "stderr.txt";
        // HOME and XDG folders point into an empty folder, so anything written outside the data
        // folder shows up there.
        const std::string command =
            "env HOME='" + (root_ / "home").string() + "' XDG_DATA_HOME='" + (root_ / "home/xdg-data").string() +
            "' XDG_CACHE_HOME='" + (root_ / "home/xdg-cache").string() + "' TMPDIR='" + (root_ / "home/tmp").string() +
            "' '" + KICKGAME_PATH + "' " + args + " >'" + out.string() + "' 2>'" + err.string() + "'";
        Result r;
        const int status = std::system(command.c_str());
        // std::system gives a wait status, not an exit code, so it has to be unpacked first; -1
        // stands for an end other than a normal exit.
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = Slurp(out);
        r.err = Slurp(err);
        return r;
    }
    static std::string Slurp(const fs::path& p)
    {
        // A file that cannot be opened reads as an empty string, so a missing log shows up as a
        // failed search in the test and not as an exception.
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path Data() const { return root_ / "data"; }
    bool HomeIsEmpty() const { return fs::is_empty(root_ / "home"); }

    fs::path root_;
};

TEST_F(GameBinary, HeadlessRunExitsCleanlyAndWritesOnlyUnderTheDataFolder)
{
    const Result r = Run("--headless --frames 120 --seed 1 --data-dir '" + Data().string() + "'");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(HomeIsEmpty());
}

TEST_F(GameBinary, BadArgumentsPrintUsageAndExitTwo)
{
    // Covers an unknown flag, missing values, values that do not parse or are out of range, and a
    // stray word. 2027 is not a leap year, so its 29 February must be refused although the format
    // is right.
    for (const std::string args : {"--bogus", "--frames", "--frames abc", "--dt -1", "stray", "--date 2027-02-29",
                                   "--date 2026-12-24x", "--date 24.12.2026", "--date"}) {
        const Result r = Run(args);
        EXPECT_EQ(r.exitCode, 2) << args;
        EXPECT_NE(r.err.find("usage:"), std::string::npos) << args;
    }
}

// The kick of the day is the same for every player: another data folder and another seed on the
// same day print the same field and loadout, and the next day (past midnight, a leap day) another.
TEST_F(GameBinary, DumpDailyPrintsTheSameFieldForEveryPlayerOnADayAndAnotherTheNextDay)
{
    {
        // The inner block closes the stream, so the script is on disk before the first run reads
        // it.
        std::ofstream script(root_ / "daily.txt");
        script << "frames 2\ndump daily\nquit\n";
    }
    // Runs the game for one date and returns the first line it prints, cut off before the
    // countdown so that two runs of the same day can be compared as text.
    auto dump = [&](const std::string& date, const std::string& folder, int seed) {
        const Result r = Run("--headless --seed " + std::to_string(seed) + " --date " + date + " --data-dir '" +
                             (root_ / folder).string() + "' --script '" + (root_ / "daily.txt").string() + "'");
        EXPECT_EQ(r.exitCode, 0) << r.err;
        std::string line = r.out.substr(0, r.out.find('\n'));
        EXPECT_NE(line.find("\"date\":\"" + date + "\""), std::string::npos) << line;
        // Folder "a" serves all five days in turn, and each of them must still begin with 3
        // attempts.
        EXPECT_NE(line.find("\"attemptsLeft\":3"), std::string::npos) << line;
        EXPECT_NE(line.find("\"power\":"), std::string::npos) << line;
        return line.substr(0, line.find(",\"nextDayInSeconds\"")); // the countdown runs on the clock
    };
    // Two neighbouring days in December, then three in a row across a leap day: 28 February, 29
    // February and 1 March 2028.
    const char* days[] = {"2026-12-24", "2026-12-25", "2028-02-28", "2028-02-29", "2028-03-01"};
    std::vector<std::string> lines;
    for (const char* day : days) {
        lines.push_back(dump(day, "a", 1));
        EXPECT_EQ(dump(day, "b", 99), lines.back()) << day;
    }
    // Compares each pair of days once, which makes 10 comparisons for 5 days.
    for (std::size_t a = 0; a < lines.size(); ++a)
        for (std::size_t b = a + 1; b < lines.size(); ++b) {
            // Starting at "goals" keeps the text in front of it from being what makes two lines
            // differ. If a line has no such key, substr throws and the test fails.
            const auto field = [](const std::string& l) { return l.substr(l.find("\"goals\"")); };
            EXPECT_NE(field(lines[a]), field(lines[b])) << days[a] << " " << days[b];
        }
}

int Occurrences(const std::string& text, const std::string& part)
{
    int count = 0;
    // The search resumes one character after each hit, so overlapping hits count too: "aa" is
    // found twice in "aaa".
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST_F(GameBinary, HelpAndVersionAnswerOnStandardOutputAndExitZero)
{
    const Result help = Run("--help");
    EXPECT_EQ(help.exitCode, 0) << help.err;
    // rfind with position 0 can match only at the very start, so nothing may be printed ahead of
    // the usage text.
    EXPECT_EQ(help.out.rfind("usage: kickgame", 0), 0u) << help.out;
    for (const char* flag : {"--width", "--height", "--data-dir", "--title-id", "--version"})
        EXPECT_NE(help.out.find(flag), std::string::npos) << flag;

    const Result version = Run("--headless --version");
    EXPECT_EQ(version.exitCode, 0) << version.err;
    EXPECT_EQ(version.out, std::string("kickgame ") + KICK_VERSION_TEXT + "\n");
    // A source folder without .git has no revision to name, so the check applies to checkouts
    // only.
    if (fs::exists(fs::path(KICK_SOURCE_DIR) / ".git")) {
        EXPECT_NE(version.out.find("(git "), std::string::npos) << "a checkout's build names its revision";
    }
    EXPECT_TRUE(HomeIsEmpty());
}

// A flag the game takes and the README does not explain is a flag no player finds.
TEST_F(GameBinary, TheReadmeExplainsEveryFlagTheUsageLists)
{
    const Result help = Run("--help");
    ASSERT_EQ(help.exitCode, 0);
    const std::string readme = Slurp(fs::path(KICK_SOURCE_DIR) / "README.md");
    std::istringstream lines(help.out);
    int flags = 0;
    for (std::string line; std::getline(lines, line);) {
        // Flag lines are recognised by their indent of two spaces and the dashes; other lines of
        // the help are passed over.
        if (line.rfind("  --", 0) != 0) continue;
        // For "  --width N" the next space is at 9, and 9 - 2 = 7 characters give "--width". When
        // nothing follows the flag, substr stops at the end of the line.
        const std::string flag = line.substr(2, line.find(' ', 2) - 2);
        ++flags;
        bool explained = false; // the whole flag, not the start of a longer one
        for (auto at = readme.find(flag); at != std::string::npos && !explained; at = readme.find(flag, at + 1)) {
            // The end of the README counts as a space, so a flag that is its last word is still
            // accepted. A letter, digit or dash after the hit means a longer flag, and the search
            // goes on.
            const char next = at + flag.size() < readme.size() ? readme[at + flag.size()] : ' ';
            explained = !std::isalnum(static_cast<unsigned char>(next)) && next != '-';
        }
        EXPECT_TRUE(explained) << flag << " is not in the README";
    }
    // Guards the loop above: if the layout of the help changed and no line matched, the test would
    // otherwise pass without checking a flag.
    EXPECT_GT(flags, 10);
}

// The log file keeps the last runs; a line the start would say twice is said once.
TEST_F(GameBinary, EachRunLogsToItsFileInTheDataFolderAndStartLinesAreNotRepeated)
{
    const std::string args = "--headless --frames 5 --data-dir '" + Data().string() + "'";
    const Result first = Run(args);
    // The same data folder is used again, so this run finds the first one's log. The checks below
    // expect the older log under kickgame.1.log and only this run's lines in kickgame.log.
    const Result second = Run(args);
    ASSERT_EQ(second.exitCode, 0) << second.err;
    const std::string log = Slurp(Data() / "kickgame.log");
    EXPECT_NE(log.find(std::string("[info] kickgame ") + KICK_VERSION_TEXT), std::string::npos) << log;
    EXPECT_EQ(Occurrences(log, "Settings: no settings.json"), 1) << log;
    EXPECT_EQ(Occurrences(second.err, "Settings: no settings.json"), 1) << second.err;
    EXPECT_NE(Slurp(Data() / "kickgame.1.log").find("Settings: no settings.json"), std::string::npos);
    EXPECT_TRUE(HomeIsEmpty());
}

TEST_F(GameBinary, ScriptErrorsExitOneWithTheLine)
{
    // The temporary stream closes at the end of this statement, before the game starts. The second
    // line lacks the position a click needs, hence "script:2:" in the message.
    std::ofstream(root_ / "bad.script") << "frames 2\nclick\n";
    const Result r =
        Run("--headless --data-dir '" + Data().string() + "' --script '" + (root_ / "bad.script").string() + "'");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("script:2:"), std::string::npos) << r.err;
}

} // namespace
