#include <filesystem>
#include <random>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "backend/SqliteDatabase.h"
#include "backend/SqliteError.h"
#include "backend/SqliteGroupCommit.h"
#include "backend/SqliteStatement.h"

namespace Backend {
namespace {

using namespace std::chrono_literals;

// A database file with one table of numbers, and a way to count what a second connection sees.
class SqliteGroupCommitTest : public ::testing::Test {
protected:
    SqliteGroupCommitTest()
    {
        std::random_device seed;
        path_ = std::filesystem::temp_directory_path() / ("kick-group-commit-" + std::to_string(seed()) + ".sqlite");
        db_ = std::make_unique<SqliteDatabase>(path_.string());
        db_->Execute("PRAGMA journal_mode = WAL");
        db_->Execute("PRAGMA foreign_keys = ON");
        db_->Execute("CREATE TABLE parents (id INTEGER PRIMARY KEY)");
        db_->Execute("CREATE TABLE numbers (n INTEGER PRIMARY KEY, "
                     "parent INTEGER REFERENCES parents (id) DEFERRABLE INITIALLY DEFERRED)");
    }
    ~SqliteGroupCommitTest() override
    {
        db_.reset();
        std::error_code ignored;
        for (const char* suffix : {"", "-wal", "-shm"}) {
            std::filesystem::remove(path_.string() + suffix, ignored);
        }
    }

    void Insert(std::int64_t n)
    {
        SqliteStatement insert = db_->Prepare("INSERT INTO numbers (n) VALUES (?1)");
        insert.Bind(1, n).Run();
    }

    // Counted on a connection of its own, so only committed rows show.
    std::int64_t CommittedRows() const
    {
        SqliteDatabase reader(path_.string());
        SqliteStatement count = reader.Prepare("SELECT COUNT(*) FROM numbers");
        return count.Step() ? count.Int(0) : -1;
    }

    // Runs one job per number from its own thread, all at once; answers which ones threw.
    std::vector<bool> RunConcurrently(SqliteGroupCommit& writer, const std::vector<std::function<void()>>& jobs)
    {
        std::vector<bool> threw(jobs.size(), false);
        std::vector<std::thread> callers;
        for (std::size_t i = 0; i < jobs.size(); ++i) {
            callers.emplace_back([&, i] {
                try {
                    writer.Run(jobs[i]);
                } catch (const std::exception&) {
                    threw[i] = true;
                }
            });
        }
        for (auto& caller : callers) {
            caller.join();
        }
        return threw;
    }

    std::filesystem::path path_;
    std::unique_ptr<SqliteDatabase> db_;
};

TEST_F(SqliteGroupCommitTest, ConcurrentWritesShareOneCommitAndEachReturnsOnceItIsCommitted)
{
    constexpr std::size_t kWriters = 32;
    // The window only caps the wait; the batch closes when all 32 have queued.
    SqliteGroupCommit writer(*db_, {60s, kWriters, nullptr});
    std::vector<std::function<void()>> jobs;
    for (std::size_t i = 0; i < kWriters; ++i) {
        jobs.emplace_back([this, i] { Insert(static_cast<std::int64_t>(i)); });
    }
    const std::vector<bool> threw = RunConcurrently(writer, jobs);
    EXPECT_EQ(std::count(threw.begin(), threw.end(), true), 0);
    EXPECT_EQ(writer.Commits(), 1u);
    EXPECT_EQ(writer.CommittedJobs(), kWriters);
    EXPECT_EQ(CommittedRows(), static_cast<std::int64_t>(kWriters));

    // A lone write after the batch is on disk by the time Run returns.
    SqliteGroupCommit alone(*db_, {0us, 256, nullptr});
    alone.Run([this] { Insert(1000); });
    EXPECT_EQ(CommittedRows(), static_cast<std::int64_t>(kWriters) + 1);
}

TEST_F(SqliteGroupCommitTest, AFailingWriteUndoesOnlyItsOwnRows)
{
    SqliteGroupCommit writer(*db_, {60s, 3, nullptr});
    const std::vector<bool> threw = RunConcurrently(writer, {[this] { Insert(1); },
                                                             [this] {
                                                                 Insert(2);
                                                                 throw std::runtime_error("the call failed");
                                                             },
                                                             [this] { Insert(3); }});
    EXPECT_EQ(threw, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(writer.Commits(), 1u);
    SqliteStatement rows = db_->Prepare("SELECT group_concat(n) FROM (SELECT n FROM numbers ORDER BY n)");
    ASSERT_TRUE(rows.Step());
    EXPECT_EQ(rows.Text(0), "1,3");
}

TEST_F(SqliteGroupCommitTest, AFailedCommitFailsEveryWriteItHeld)
{
    auto writer = std::make_unique<SqliteGroupCommit>(*db_, SqliteGroupCommit::Settings{60s, 3, nullptr});
    // The third write breaks a constraint that is only checked at commit, taking the batch with it.
    const std::vector<bool> threw = RunConcurrently(*writer, {[this] { Insert(1); }, [this] { Insert(2); },
                                                              [this] {
                                                                  SqliteStatement orphan = db_->Prepare(
                                                                      "INSERT INTO numbers (n, parent) VALUES (3, 99)");
                                                                  orphan.Run();
                                                              }});
    EXPECT_EQ(threw, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(CommittedRows(), 0);
    // The connection is left clean: the next writer's write commits.
    writer = std::make_unique<SqliteGroupCommit>(*db_, SqliteGroupCommit::Settings{0us, 256, nullptr});
    writer->Run([this] { Insert(4); });
    EXPECT_EQ(CommittedRows(), 1);
}

} // namespace
} // namespace Backend
