#include "engine/platform/PreferencesStore.h"

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/LogCapture.h"
#include "engine/platform/Folders.h"
#include "tests/engine/platform/FullDisk.h"
#include "tests/support/TempFolder.h"

namespace Engine {
namespace {

using TestSupport::TempFolder;

std::string IntegrityCheck(const std::filesystem::path& file)
{
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* check = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
            sqlite3_step(check) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        sqlite3_finalize(check);
    }
    sqlite3_close(db);
    return result;
}

// A value in the shape of the saved profile: about 2 KB, with the counter at both ends so a torn
// write would show.
std::string Document(int counter)
{
    const std::string mark = std::to_string(counter);
    return "{\"Counter\":" + mark + ",\"Pad\":\"" + std::string(2000, 'p') + "\",\"End\":" + mark + "}";
}

std::string ExpectedKeptValue() { return std::string("line1\nline2\0binary", 18); }

TEST(PreferencesStore, ValuesSurviveReopen)
{
    TempFolder folder;
    const auto file = folder / "prefs" / "preferences.db";
    {
        PreferencesStore store(file);
        ASSERT_TRUE(store.IsPersistent());
        EXPECT_EQ(store.GetString("_playerData", "absent"), "absent");
        EXPECT_TRUE(store.SetString("_playerData", "{\"Name\":\"Ana\"}"));
        EXPECT_TRUE(store.SetString("_playerData", "{\"Name\":\"Bea\"}")); // replaces
        EXPECT_TRUE(store.SetString("empty", ""));
        EXPECT_TRUE(store.SetString("bytes", ExpectedKeptValue()));
        EXPECT_TRUE(store.SetString("gone", "soon"));
        EXPECT_TRUE(store.DeleteKey("gone"));
        EXPECT_TRUE(store.DeleteKey("never-there"));
    }
    PreferencesStore reopened(file);
    EXPECT_EQ(reopened.GetString("_playerData"), "{\"Name\":\"Bea\"}");
    EXPECT_TRUE(reopened.HasKey("empty"));
    EXPECT_EQ(reopened.GetString("empty", "default"), "");
    EXPECT_EQ(reopened.GetString("bytes"), ExpectedKeptValue());
    EXPECT_FALSE(reopened.HasKey("gone"));
    EXPECT_EQ(reopened.Keys(), (std::vector<std::string>{"_playerData", "bytes", "empty"}));
}

// A writer killed at arbitrary moments of a stream of saves leaves an intact file holding the
// last save it completed (or the one it was committing when it died), never a torn value.
TEST(PreferencesStore, KillDuringWritesKeepsLastCommittedValue)
{
    for (const int killAfter : {1, 37, 150}) {
        TempFolder folder;
        const auto file = folder / "preferences.db";
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            PreferencesStore store(file);
            for (int i = 1;; ++i) {
                if (!store.SetString("_playerData", Document(i))) ::_exit(3);
                if (::write(pipeFds[1], &i, sizeof i) != sizeof i) ::_exit(4);
            }
        }
        ::close(pipeFds[1]);
        int committed = 0;
        while (committed < killAfter && ::read(pipeFds[0], &committed, sizeof committed) == sizeof committed) {}
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        for (int more = 0; ::read(pipeFds[0], &more, sizeof more) == sizeof more;) committed = more;
        ::close(pipeFds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with status " << status;
        ASSERT_GE(committed, killAfter);

        EXPECT_EQ(IntegrityCheck(file), "ok");
        PreferencesStore store(file);
        const std::string value = store.GetString("_playerData");
        const bool lastReported = value == Document(committed);
        const bool oneMore = value == Document(committed + 1);
        EXPECT_TRUE(lastReported || oneMore)
            << "after " << committed << " saves the store holds " << value.substr(0, 40) << "...";
    }
}

// Commits no longer wait for the disk, and the log is copied into the file (with a flush) every
// thousand or so commits. A writer killed in a burst of saves, around those copies included, still
// leaves an intact file whose profile is the last one committed (or the one being committed), whole.
TEST(PreferencesStore, KillDuringABurstOfSavesKeepsTheLastCommittedProfileWhole)
{
    for (const int killAfter : {998, 1001, 1004, 2003}) {
        SCOPED_TRACE(killAfter);
        TempFolder folder;
        const auto file = folder / "preferences.db";
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            PreferencesStore store(file);
            for (int i = 1;; ++i) {
                if (!store.SetString("_playerData", Document(i)) || !store.SetString("settings", std::to_string(i)))
                    ::_exit(3);
                if (::write(pipeFds[1], &i, sizeof i) != sizeof i) ::_exit(4);
            }
        }
        ::close(pipeFds[1]);
        int committed = 0;
        while (committed < killAfter && ::read(pipeFds[0], &committed, sizeof committed) == sizeof committed) {}
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        for (int more = 0; ::read(pipeFds[0], &more, sizeof more) == sizeof more;) committed = more;
        ::close(pipeFds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with status " << status;

        PreferencesStore store(file);
        ASSERT_TRUE(store.IsPersistent());
        const std::string value = store.GetString("_playerData");
        EXPECT_TRUE(value == Document(committed) || value == Document(committed + 1))
            << "after " << committed << " saves the store holds " << value.substr(0, 40) << "...";
        const int settings = std::atoi(store.GetString("settings").c_str());
        EXPECT_GE(settings, committed);
        EXPECT_LE(settings, committed + 1);
        EXPECT_EQ(IntegrityCheck(file), "ok");
    }
}

// A second game process on the same data folder reads what was saved, keeps its own changes in
// memory and says so, while the first one goes on saving to disk.
TEST(PreferencesStore, SecondProcessWorksInMemory)
{
    TempFolder folder;
    const auto file = folder / "preferences.db";
    PreferencesStore owner(file);
    ASSERT_TRUE(owner.SetString("_playerData", "owner's"));

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        LogCapture log;
        PreferencesStore second(file);
        int failures = 0;
        failures += second.GetMode() != PreferencesStore::Mode::MemoryOnlyBusy;
        failures += second.GetString("_playerData") != "owner's";
        failures += second.SetString("_playerData", "second's"); // true would mean it hit the disk
        failures += second.GetString("_playerData") != "second's";
        failures += !log.Contains(LogLevel::Warning, "busy");
        ::_exit(failures);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the second process crashed";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "checks failed in the second process";

    EXPECT_TRUE(owner.SetString("after", "still saving"));
    EXPECT_EQ(owner.GetString("_playerData"), "owner's");
    EXPECT_EQ(IntegrityCheck(file), "ok");
}

TEST(PreferencesStore, DamagedFileIsKeptAsideAndAFreshStoreOpens)
{
    TempFolder folder;
    const auto file = folder / "preferences.db";
    const std::string garbage(8192, 'G');
    std::ofstream(file, std::ios::binary) << garbage;

    LogCapture log;
    {
        PreferencesStore store(file);
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_FALSE(store.HasKey("_playerData"));
        EXPECT_TRUE(store.SetString("_playerData", "fresh"));
    }
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is damaged"));
    EXPECT_EQ(Folders::ReadFile(folder / "preferences.db.corrupt"), garbage);
    EXPECT_EQ(PreferencesStore(file).GetString("_playerData"), "fresh");
}

// A full disk: the save fails with the disk's own reason in the log (read before the rollback, so
// never "no transaction is active"), the value stays in memory, retries while the disk is full stay
// quiet, and once space returns a retry writes every change that was refused.
TEST(PreferencesStore, AFullDiskLogsItsReasonAndTheRetryWritesOnceSpaceReturns)
{
    for (const bool withEarlierFailure : {false, true}) {
        SCOPED_TRACE(withEarlierFailure);
        TempFolder folder;
        const auto file = folder / "preferences.db";
        PlatformTests::FullDisk disk;
        LogCapture log;
        {
            PreferencesStore store(file);
            ASSERT_TRUE(store.SetString("_playerData", Document(1)));
            disk.SetFull(true);
            if (withEarlierFailure) {
                EXPECT_FALSE(store.SetString("other", "x")); // the next save is a transaction
            }
            EXPECT_FALSE(store.SetString("_playerData", Document(2)));
            EXPECT_FALSE(store.SetString("_playerData", Document(3)));
            EXPECT_GT(disk.Refused(), 0);
            EXPECT_TRUE(store.HasUnsavedChanges());
            EXPECT_EQ(store.GetString("_playerData"), Document(3));
            EXPECT_FALSE(store.RetryUnsaved());
            EXPECT_TRUE(log.Contains(LogLevel::Error, "database or disk is full"));
            EXPECT_FALSE(log.Contains("no transaction is active"));
            EXPECT_EQ(log.Count("Preferences: cannot save"), 1); // one line for the whole full stretch

            disk.SetFull(false);
            EXPECT_TRUE(store.RetryUnsaved());
            EXPECT_FALSE(store.HasUnsavedChanges());
            EXPECT_TRUE(log.Contains(LogLevel::Info, "works again"));
        }
        PreferencesStore reopened(file);
        EXPECT_EQ(reopened.GetString("_playerData"), Document(3));
        EXPECT_EQ(reopened.HasKey("other"), withEarlierFailure);
    }
}

// The store closing while the disk is still full says what is lost.
TEST(PreferencesStore, ClosingWithUnsavedChangesTriesOnceMoreAndSaysSo)
{
    TempFolder folder;
    PlatformTests::FullDisk disk;
    LogCapture log;
    {
        PreferencesStore store(folder / "preferences.db");
        disk.SetFull(true);
        EXPECT_FALSE(store.SetString("_playerData", Document(5)));
    }
    EXPECT_TRUE(log.Contains(LogLevel::Error, "1 changes could not be saved"));
}

TEST(PreferencesStore, UnopenableFileFallsBackToMemory)
{
    TempFolder folder;
    const auto file = folder / "a-folder-not-a-file";
    std::filesystem::create_directories(file);
    LogCapture log;
    PreferencesStore store(file);
    EXPECT_EQ(store.GetMode(), PreferencesStore::Mode::MemoryOnlyFailed);
    EXPECT_FALSE(store.SetString("k", "v"));
    EXPECT_EQ(store.GetString("k"), "v");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot open"));
}

} // namespace
} // namespace Engine
