#include "backend/SqliteGroupCommit.h"

#include <sqlite3.h>

#include "backend/SqliteDatabase.h"
#include "backend/SqliteError.h"

namespace Backend {

namespace {

bool InTransaction(const SqliteDatabase& db) { return sqlite3_get_autocommit(db.Handle()) == 0; }

void RollBackQuietly(SqliteDatabase& db)
{
    if (!InTransaction(db)) {
        return;
    }
    try {
        db.Execute("ROLLBACK");
    } catch (const SqliteError&) {
        // SQLite already rolled back on its own; nothing is left open.
    }
}

} // namespace

SqliteGroupCommit::SqliteGroupCommit(SqliteDatabase& db, Settings settings, CommitObserver observer)
    : db_(db), settings_(settings), observer_(std::move(observer))
{
    if (settings_.maxJobs == 0) {
        settings_.maxJobs = 1;
    }
    writer_ = std::thread([this] { Loop(); });
}

SqliteGroupCommit::~SqliteGroupCommit()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    queued_.notify_all();
    writer_.join();
}

void SqliteGroupCommit::Run(Job job)
{
    Pending pending{std::move(job), nullptr, false};
    std::unique_lock lock(mutex_);
    queue_.push_back(&pending);
    queued_.notify_one();
    finished_.wait(lock, [&] { return pending.done; });
    if (pending.failure) {
        std::rethrow_exception(pending.failure);
    }
}

std::uint64_t SqliteGroupCommit::Commits() const
{
    std::lock_guard lock(mutex_);
    return commits_;
}

std::uint64_t SqliteGroupCommit::CommittedJobs() const
{
    std::lock_guard lock(mutex_);
    return committedJobs_;
}

void SqliteGroupCommit::Loop()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        queued_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) {
            return; // stopping, with nothing left to write
        }
        const std::vector<Pending*> batch = TakeBatch(lock);
        lock.unlock();
        if (settings_.connectionLock != nullptr) {
            std::lock_guard connection(*settings_.connectionLock);
            RunBatch(batch);
        } else {
            RunBatch(batch);
        }
        lock.lock();
        Finish(batch);
    }
}

std::vector<SqliteGroupCommit::Pending*> SqliteGroupCommit::TakeBatch(std::unique_lock<std::mutex>& lock)
{
    if (settings_.window.count() > 0 && queue_.size() < settings_.maxJobs && !stopping_) {
        queued_.wait_for(lock, settings_.window, [this] { return stopping_ || queue_.size() >= settings_.maxJobs; });
    }
    std::vector<Pending*> batch;
    while (!queue_.empty() && batch.size() < settings_.maxJobs) {
        batch.push_back(queue_.front());
        queue_.pop_front();
    }
    return batch;
}

void SqliteGroupCommit::RunBatch(const std::vector<Pending*>& batch)
{
    const auto started = std::chrono::steady_clock::now();
    // The jobs whose writes are in the open transaction, to fail together if it is lost.
    std::vector<Pending*> written;
    const auto failAll = [](const std::vector<Pending*>& jobs, const std::exception_ptr& failure) {
        for (Pending* job : jobs) {
            job->failure = failure;
        }
    };
    for (Pending* pending : batch) {
        try {
            if (!InTransaction(db_)) {
                // IMMEDIATE takes the write lock up front, so a second process sharing the file
                // waits on the busy timeout instead of failing half-way through.
                db_.Execute("BEGIN IMMEDIATE");
            }
            db_.Execute("SAVEPOINT job");
        } catch (...) {
            pending->failure = std::current_exception();
            continue;
        }
        try {
            pending->job();
            db_.Execute("RELEASE job");
            written.push_back(pending);
        } catch (...) {
            pending->failure = std::current_exception();
            if (!InTransaction(db_)) {
                // The failure took the whole transaction with it (a full disk, an I/O error).
                failAll(written, pending->failure);
                written.clear();
                continue;
            }
            try {
                db_.Execute("ROLLBACK TO job");
                db_.Execute("RELEASE job");
            } catch (...) {
                failAll(written, std::current_exception());
                written.clear();
                RollBackQuietly(db_);
            }
        }
    }
    if (InTransaction(db_)) {
        try {
            db_.Execute("COMMIT");
        } catch (...) {
            failAll(written, std::current_exception());
            written.clear();
            RollBackQuietly(db_);
        }
    }
    const auto took = std::chrono::steady_clock::now() - started;
    if (observer_ && !written.empty()) {
        observer_(written.size(), std::chrono::duration_cast<std::chrono::nanoseconds>(took));
    }
    std::lock_guard lock(mutex_);
    if (!written.empty()) {
        ++commits_;
        committedJobs_ += written.size();
    }
}

void SqliteGroupCommit::Finish(const std::vector<Pending*>& batch)
{
    for (Pending* pending : batch) {
        pending->done = true;
    }
    finished_.notify_all();
}

} // namespace Backend
