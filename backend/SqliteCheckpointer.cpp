#include "backend/SqliteCheckpointer.h"

#include <chrono>

#include <sqlite3.h>

#include "backend/SqliteDatabase.h"

namespace Backend {

namespace {

constexpr auto kCheckpointEvery = std::chrono::milliseconds(200);

} // namespace

SqliteCheckpointer::SqliteCheckpointer(const std::string& path) : db_(std::make_unique<SqliteDatabase>(path))
{
    thread_ = std::thread([this] {
        std::unique_lock lock(mutex_);
        while (!wake_.wait_for(lock, kCheckpointEvery, [this] { return stopping_; })) {
            lock.unlock();
            sqlite3_wal_checkpoint_v2(db_->Handle(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
            lock.lock();
        }
    });
}

SqliteCheckpointer::~SqliteCheckpointer()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

} // namespace Backend
