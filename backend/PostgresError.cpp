/*
 * Passes the message to StoreError and keeps the SQLSTATE beside it.
 */
#include "backend/PostgresError.h"

#include <utility>

namespace Backend {

PostgresError::PostgresError(const std::string& what, std::string sqlState)
    : StoreError(what), sqlState_(std::move(sqlState))
{}

} // namespace Backend
