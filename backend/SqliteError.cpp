#include "backend/SqliteError.h"

namespace Backend {

SqliteError::SqliteError(const std::string& what, int resultCode) : std::runtime_error(what), resultCode_(resultCode) {}

} // namespace Backend
