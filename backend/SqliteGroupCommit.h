#pragma once
// Commits the writes of concurrent callers together. One writer thread owns the connection; it
// takes every job that has queued (at most `maxJobs`, waiting up to `window` for more when fewer
// are there), runs each inside its own savepoint of one transaction, commits once (one flush to
// disk) and only then lets the callers go. A job that throws undoes its own writes alone; a failed
// commit fails every job it held. Thread-safe.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Backend {

class SqliteDatabase;

class SqliteGroupCommit {
public:
    using Job = std::function<void()>;
    // Told, on the writer thread after each commit, how many jobs it held and how long it took.
    using CommitObserver = std::function<void(std::size_t jobs, std::chrono::nanoseconds took)>;

    struct Settings {
        std::chrono::microseconds window{0};
        std::size_t maxJobs = 256;
        // Held while a batch runs, for owners that read the same connection between batches.
        std::mutex* connectionLock = nullptr;
    };

    // `db` must outlive the writer; nothing else may use it while the writer runs.
    SqliteGroupCommit(SqliteDatabase& db, Settings settings, CommitObserver observer = {});
    // Runs what is still queued, then ends the writer thread.
    ~SqliteGroupCommit();
    SqliteGroupCommit(const SqliteGroupCommit&) = delete;
    SqliteGroupCommit& operator=(const SqliteGroupCommit&) = delete;

    // Runs `job` on the writer thread inside the next transaction and returns once that transaction
    // is on disk. Rethrows what the job threw, or the commit's failure.
    void Run(Job job);

    std::uint64_t Commits() const;
    std::uint64_t CommittedJobs() const;

private:
    struct Pending {
        Job job;
        std::exception_ptr failure;
        bool done = false;
    };

    void Loop();
    std::vector<Pending*> TakeBatch(std::unique_lock<std::mutex>& lock);
    void RunBatch(const std::vector<Pending*>& batch);
    void Finish(const std::vector<Pending*>& batch);

    SqliteDatabase& db_;
    Settings settings_;
    CommitObserver observer_;
    mutable std::mutex mutex_;
    std::condition_variable queued_;
    std::condition_variable finished_;
    std::deque<Pending*> queue_;
    bool stopping_ = false;
    std::uint64_t commits_ = 0;
    std::uint64_t committedJobs_ = 0;
    std::thread writer_;
};

} // namespace Backend
