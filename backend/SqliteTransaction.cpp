#include "backend/SqliteTransaction.h"

#include "backend/SqliteDatabase.h"
#include "backend/SqliteError.h"

namespace Backend {

SqliteTransaction::SqliteTransaction(SqliteDatabase& db) : db_(db)
{
    // IMMEDIATE takes the write lock up front, so two processes sharing the file wait on the busy
    // timeout instead of failing half-way through.
    db_.Execute("BEGIN IMMEDIATE");
}

SqliteTransaction::~SqliteTransaction()
{
    if (!open_) {
        return;
    }
    try {
        db_.Execute("ROLLBACK");
    } catch (const SqliteError&) {
        // SQLite already rolled back on its own (a failed COMMIT or a full disk); nothing is left open.
    }
}

void SqliteTransaction::Commit()
{
    db_.Execute("COMMIT");
    open_ = false;
}

} // namespace Backend
