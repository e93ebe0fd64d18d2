#pragma once
// Copies a WAL database's log back into its file every 200 ms on a thread and connection of its
// own. A commit that crossed the automatic checkpoint's mark would do that while every caller in
// its batch waits; this does it off the writer's path. Stops (and joins) when destroyed.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace Backend {

class SqliteDatabase;

class SqliteCheckpointer {
public:
    explicit SqliteCheckpointer(const std::string& path);
    ~SqliteCheckpointer();
    SqliteCheckpointer(const SqliteCheckpointer&) = delete;
    SqliteCheckpointer& operator=(const SqliteCheckpointer&) = delete;

private:
    std::unique_ptr<SqliteDatabase> db_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace Backend
