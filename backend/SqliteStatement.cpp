/*
 * Wraps one SQLite prepared statement: compile, bind, step, read columns, reset. Result codes from
 * preparing, binding and stepping go through Check, which turns failures into SqliteError with the
 * connection's message. The connection is held as a plain pointer and must outlive the statement.
 */
#include "backend/SqliteStatement.h"

#include <limits>

#include <sqlite3.h>

#include "backend/SqliteError.h"

namespace Backend {

void SqliteStatement::Finalizer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

SqliteStatement::SqliteStatement(sqlite3* db, const char* sql) : db_(db)
{
    sqlite3_stmt* raw = nullptr;
    // The persistent flag tells SQLite the statement will be kept and reused. Only the first
    // statement in the text is compiled, as the pointer to the remainder is not asked for.
    const int result = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    statement_.reset(raw);
    Check(result, "prepare");
}

SqliteStatement& SqliteStatement::Bind(int index, std::string_view text)
{
    // SQLite takes the length as an int, and a negative length would mean "read up to the
    // terminating zero".
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        throw SqliteError("bind: text too long", SQLITE_TOOBIG);
    }
    // SQLITE_TRANSIENT makes SQLite copy the text at once, so callers may pass temporaries.
    Check(sqlite3_bind_text(statement_.get(), index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT),
          "bind");
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::int64_t value)
{
    Check(sqlite3_bind_int64(statement_.get(), index, value), "bind");
    return *this;
}

SqliteStatement& SqliteStatement::BindNull(int index)
{
    Check(sqlite3_bind_null(statement_.get(), index), "bind");
    return *this;
}

bool SqliteStatement::Step()
{
    const int result = sqlite3_step(statement_.get());
    if (result == SQLITE_ROW) {
        return true;
    }
    if (result == SQLITE_DONE) {
        return false;
    }
    Check(result, "step");
    return false;
}

void SqliteStatement::Run()
{
    while (Step()) {}
}

void SqliteStatement::Reset()
{
    // The reset repeats the last step's error code, which Step has already thrown, so it is
    // ignored; Use also calls this from its destructor. Clearing turns old bindings into NULL, so
    // a forgotten parameter can't reuse an earlier value.
    sqlite3_reset(statement_.get());
    sqlite3_clear_bindings(statement_.get());
}

std::int64_t SqliteStatement::Int(int column) const { return sqlite3_column_int64(statement_.get(), column); }

std::string SqliteStatement::Text(int column) const
{
    const auto* text = sqlite3_column_text(statement_.get(), column);
    // The length is asked for after the text, since fetching the text may convert the value and
    // change its size.
    const int length = sqlite3_column_bytes(statement_.get(), column);
    if (text == nullptr) {
        return {};
    }
    return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length));
}

// Ask this before Text or Int on the same column: after a conversion SQLite no longer defines the
// reported type.
bool SqliteStatement::IsNull(int column) const { return sqlite3_column_type(statement_.get(), column) == SQLITE_NULL; }

void SqliteStatement::Check(int resultCode, const char* action) const
{
    if (resultCode != SQLITE_OK) {
        throw SqliteError(std::string(action) + ": " + sqlite3_errmsg(db_), resultCode);
    }
}

} // namespace Backend
