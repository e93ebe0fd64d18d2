/*
 * Brings a database file to the current schema inside a single transaction. It reads the stored
 * version, refuses one that is too new, adds what older tables lack, runs the list of idempotent
 * statements, fills in the new column and finally stores the new version number. The order
 * matters, since the list depends on the added column and the fill depends on tables the list
 * creates.
 */
#include "backend/SqliteSchema.h"

#include <string>

#include <sqlite3.h>

#include "backend/SqliteDatabase.h"
#include "backend/SqliteError.h"
#include "backend/SqliteStatement.h"
#include "backend/SqliteTransaction.h"

namespace Backend {

namespace {

// The whole list runs at every start, whatever the version, so each entry must be harmless when
// repeated. CREATE TABLE IF NOT EXISTS leaves an existing table as it is; a changed column
// therefore needs its own step in BringUpToDate too.
constexpr const char* kSchema[] = {
    R"(CREATE TABLE IF NOT EXISTS accounts (
         player_id     TEXT PRIMARY KEY,
         title_id      TEXT NOT NULL,
         login_kind    TEXT NOT NULL,
         login_id      TEXT NOT NULL,
         display_name  TEXT,
         created_at    TEXT NOT NULL,
         last_login_at TEXT NOT NULL,
         data_version  INTEGER NOT NULL DEFAULT 0,
         UNIQUE (title_id, login_kind, login_id)
       ) WITHOUT ROWID)",
    R"(CREATE TABLE IF NOT EXISTS sessions (
         ticket_digest TEXT PRIMARY KEY,
         player_id     TEXT NOT NULL REFERENCES accounts (player_id) ON DELETE CASCADE,
         created_at    INTEGER NOT NULL,
         expires_at    INTEGER NOT NULL
       ) WITHOUT ROWID)",
    "CREATE INDEX IF NOT EXISTS sessions_by_expiry ON sessions (expires_at)",
    "CREATE INDEX IF NOT EXISTS sessions_by_player ON sessions (player_id)",
    R"(CREATE TABLE IF NOT EXISTS statistics (
         player_id  TEXT NOT NULL REFERENCES accounts (player_id) ON DELETE CASCADE,
         title_id   TEXT NOT NULL,
         name       TEXT NOT NULL,
         value      INTEGER NOT NULL CHECK (value BETWEEN -2147483648 AND 2147483647),
         version    INTEGER NOT NULL DEFAULT 0,
         changed_at INTEGER NOT NULL,
         updated_at TEXT NOT NULL,
         listed     INTEGER NOT NULL DEFAULT 1,
         PRIMARY KEY (player_id, name)
       ) WITHOUT ROWID)",
    // The boards: the rows of accounts that some login still reaches (listed = 1), in board order.
    "DROP INDEX IF EXISTS statistics_by_rank",
    ("CREATE INDEX IF NOT EXISTS statistics_by_board ON statistics (title_id, name, listed, value DESC, changed_at, "
     "player_id)"),
    R"(CREATE TABLE IF NOT EXISTS user_data (
         player_id    TEXT NOT NULL REFERENCES accounts (player_id) ON DELETE CASCADE,
         key          TEXT NOT NULL,
         value        TEXT NOT NULL,
         permission   TEXT NOT NULL CHECK (permission IN ('Private', 'Public')),
         last_updated TEXT NOT NULL,
         PRIMARY KEY (player_id, key)
       ) WITHOUT ROWID)",
    // Login ids linked to an account after it was made. The account's first id stays in its own
    // row until it is unlinked; then that row's id becomes ('none', player id).
    R"(CREATE TABLE IF NOT EXISTS linked_logins (
         title_id   TEXT NOT NULL,
         login_kind TEXT NOT NULL,
         login_id   TEXT NOT NULL,
         player_id  TEXT NOT NULL REFERENCES accounts (player_id) ON DELETE CASCADE,
         PRIMARY KEY (title_id, login_kind, login_id),
         UNIQUE (player_id, login_kind)
       ) WITHOUT ROWID)",
};

} // namespace

void SqliteSchema::BringUpToDate(SqliteDatabase& db)
{
    SqliteTransaction transaction(db);
    std::int64_t version = 0;
    {
        // The inner scope finalizes this read before any table or index is changed. A new file
        // reports version 0.
        SqliteStatement read = db.Prepare("PRAGMA user_version");
        if (read.Step()) {
            version = read.Int(0);
        }
    }
    if (version > kVersion) {
        throw SqliteError("the database was written by a newer version of the service (schema " +
                              std::to_string(version) + ")",
                          SQLITE_ERROR);
    }
    // This has to come before the list, whose statistics_by_board index names the listed column.
    // Version 0 is left out because a new file has no statistics table to alter; the list creates
    // it complete.
    if (version >= 1 && version < 3) {
        // Schema 3 keeps, with each statistic, whether its account is still on the boards.
        db.Execute("ALTER TABLE statistics ADD COLUMN listed INTEGER NOT NULL DEFAULT 1");
    }
    for (const char* statement : kSchema) {
        db.Execute(statement);
    }
    // Existing rows all started at 1 from the column's default. An account at 'none' with no
    // linked login drops to 0, while one at 'none' with a linked "ios" id keeps 1.
    if (version >= 1 && version < 3) {
        db.Execute("UPDATE statistics SET listed = 0 WHERE player_id IN (SELECT player_id FROM accounts AS a "
                   "WHERE a.login_kind = 'none' AND NOT EXISTS "
                   "(SELECT 1 FROM linked_logins AS l WHERE l.player_id = a.player_id))");
    }
    if (version < kVersion) {
        db.Execute(("PRAGMA user_version = " + std::to_string(kVersion)).c_str());
    }
    transaction.Commit();
}

} // namespace Backend
