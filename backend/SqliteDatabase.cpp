#include "backend/SqliteDatabase.h"

#include <sqlite3.h>

#include "backend/SqliteError.h"
#include "backend/SqliteStatement.h"

namespace Backend {

void SqliteDatabase::Closer::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

SqliteDatabase::SqliteDatabase(const std::string& path)
{
    sqlite3* raw = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    const int result = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    db_.reset(raw);
    if (result != SQLITE_OK) {
        const std::string message = raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(result);
        throw SqliteError("cannot open the database: " + message, result);
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, 5000);
}

SqliteDatabase::~SqliteDatabase() = default;

void SqliteDatabase::Execute(const char* sql)
{
    SqliteStatement statement(db_.get(), sql);
    while (statement.Step()) {}
}

SqliteStatement SqliteDatabase::Prepare(const char* sql) { return SqliteStatement(db_.get(), sql); }

int SqliteDatabase::Changes() const { return sqlite3_changes(db_.get()); }

} // namespace Backend
