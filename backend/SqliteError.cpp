/*
 * Carries SQLite's result code beside the message, so callers can branch on it.
 */
#include "backend/SqliteError.h"

namespace Backend {

SqliteError::SqliteError(const std::string& what, int resultCode) : StoreError(what), resultCode_(resultCode) {}

} // namespace Backend
