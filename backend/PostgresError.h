#pragma once
// A failed PostgreSQL call: the operation, the server's message and its SQLSTATE (never the bound
// values). An empty SQLSTATE means the connection itself failed.
#include <string>

#include "backend/StoreError.h"

namespace Backend {

class PostgresError : public StoreError {
public:
    PostgresError(const std::string& what, std::string sqlState);

    const std::string& SqlState() const { return sqlState_; }
    // A serialization failure or a deadlock: the transaction may simply run again.
    bool Retryable() const { return sqlState_ == "40001" || sqlState_ == "40P01"; }
    // A unique key was taken meanwhile; running again sees who took it.
    bool UniqueViolation() const { return sqlState_ == "23505"; }

private:
    std::string sqlState_;
};

} // namespace Backend
