/*
 * Lends connections from idle_, a list guarded by mutex_; a Lease hands its connection back
 * through Give, which wakes one waiting Take.
 */
#include "backend/PostgresPool.h"

#include <algorithm>

namespace Backend {

PostgresPool::Lease::Lease(PostgresPool& pool, std::unique_ptr<PostgresConnection> connection)
    : pool_(pool), connection_(std::move(connection))
{}

PostgresPool::Lease::~Lease() { pool_.Give(std::move(connection_)); }

PostgresPool::PostgresPool(const std::string& url, int size)
{
    // A size below 1 still opens one, or Take would wait forever.
    for (int i = 0; i < std::max(1, size); ++i) {
        idle_.push_back(std::make_unique<PostgresConnection>(url));
    }
}

PostgresPool::Lease PostgresPool::Take()
{
    std::unique_ptr<PostgresConnection> connection;
    {
        std::unique_lock lock(mutex_);
        returned_.wait(lock, [this] { return !idle_.empty(); });
        connection = std::move(idle_.back());
        idle_.pop_back();
    }
    // Reconnecting runs outside the lock; on failure the connection goes back, so the pool does
    // not shrink.
    try {
        connection->Ensure();
    } catch (...) {
        Give(std::move(connection));
        throw;
    }
    return Lease(*this, std::move(connection));
}

void PostgresPool::Give(std::unique_ptr<PostgresConnection> connection)
{
    {
        std::lock_guard lock(mutex_);
        idle_.push_back(std::move(connection));
    }
    returned_.notify_one();
}

} // namespace Backend
