#pragma once
// A fixed number of connections to one PostgreSQL database, lent to one caller at a time. A
// caller waits while every connection is lent. Thread-safe.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "backend/PostgresConnection.h"

namespace Backend {

class PostgresPool {
public:
    // A lent connection, back in the pool when this ends.
    class Lease {
    public:
        Lease(PostgresPool& pool, std::unique_ptr<PostgresConnection> connection);
        ~Lease();
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

        PostgresConnection& operator*() const { return *connection_; }
        PostgresConnection* operator->() const { return connection_.get(); }

    private:
        PostgresPool& pool_;
        std::unique_ptr<PostgresConnection> connection_;
    };

    // Opens `size` connections at once; throws PostgresError when the first cannot be opened.
    PostgresPool(const std::string& url, int size);

    // A connection that is up (one that dropped reconnects first).
    Lease Take();

private:
    void Give(std::unique_ptr<PostgresConnection> connection);

    std::mutex mutex_;
    std::condition_variable returned_;
    std::vector<std::unique_ptr<PostgresConnection>> idle_;
};

} // namespace Backend
