/*
 * Copies players between a database and PlayerRecord values. Export walks the accounts in id order
 * and, for each one, reruns three prepared queries for its statistics, user data and linked logins
 * before handing the finished record to the visitor. Import goes the other way, deleting the
 * account and inserting it and its rows again. Export opens and closes its own transaction, while
 * Import leaves that to its caller. Import relies on foreign keys being enforced on the
 * connection, since the delete clears the child tables through ON DELETE CASCADE.
 */
#include "backend/SqlitePlayerCopy.h"

#include "backend/SqliteDatabase.h"
#include "backend/SqliteStatement.h"

namespace Backend {

// The connection must have no transaction open, because SQLite refuses a BEGIN inside another.
// Just one player is held in memory at a time, and the reference passed to the visitor is valid
// only during that call.
void SqlitePlayerCopy::Export(SqliteDatabase& db, const std::function<void(const PlayerRecord&)>& visit)
{
    // One read transaction: the copy is one moment of the database, whatever commits meanwhile.
    db.Execute("BEGIN");
    try {
        // The column numbers read below follow the order of this SELECT, so a column added in the
        // middle shifts the ones after it.
        SqliteStatement accounts = db.Prepare(
            "SELECT player_id, title_id, login_kind, login_id, display_name, created_at, last_login_at, data_version "
            "FROM accounts ORDER BY player_id");
        SqliteStatement statistics = db.Prepare(
            "SELECT name, value, version, changed_at, updated_at FROM statistics WHERE player_id = ?1 ORDER BY name");
        SqliteStatement userData =
            db.Prepare("SELECT key, value, permission, last_updated FROM user_data WHERE player_id = ?1 ORDER BY key");
        SqliteStatement links =
            db.Prepare("SELECT login_kind, login_id FROM linked_logins WHERE player_id = ?1 ORDER BY login_kind");
        while (accounts.Step()) {
            PlayerRecord player;
            player.playFabId = accounts.Text(0);
            player.titleId = accounts.Text(1);
            player.loginKind = accounts.Text(2);
            player.loginId = accounts.Text(3);
            // Text gives an empty string for NULL, so the null test is what keeps "no display
            // name" apart from an empty one.
            if (!accounts.IsNull(4)) {
                player.displayName = accounts.Text(4);
            }
            player.createdAt = accounts.Text(5);
            player.lastLoginAt = accounts.Text(6);
            player.dataVersion = accounts.Int(7);
            {
                // The query is shared by all accounts, so its Use must end before the next account
                // binds its own id. SQLite rejects a bind on a statement that is still mid-read.
                SqliteStatement::Use read(statistics);
                read->Bind(1, player.playFabId);
                while (read->Step()) {
                    player.statistics.push_back({read->Text(0), static_cast<std::int32_t>(read->Int(1)), read->Int(2),
                                                 read->Int(3), read->Text(4)});
                }
            }
            {
                SqliteStatement::Use read(userData);
                read->Bind(1, player.playFabId);
                while (read->Step()) {
                    player.userData.push_back({read->Text(0), read->Text(1), read->Text(2), read->Text(3)});
                }
            }
            {
                SqliteStatement::Use read(links);
                read->Bind(1, player.playFabId);
                while (read->Step()) {
                    player.links.push_back({read->Text(0), read->Text(1)});
                }
            }
            visit(player);
        }
    } catch (...) {
        // An exception from a query or from the visitor ends up here. The statements were declared
        // inside the try block, so they are already finalized when the rollback runs.
        db.Execute("ROLLBACK");
        throw;
    }
    db.Execute("COMMIT");
}

// A failure partway throws and leaves earlier players written until the caller rolls back. Login
// ids are unique within a title, so a record whose login id belongs to a different account already
// in the database fails on insert.
void SqlitePlayerCopy::Import(SqliteDatabase& db, const std::vector<PlayerRecord>& players)
{
    {
        SqliteStatement removeAccount = db.Prepare("DELETE FROM accounts WHERE player_id = ?1");
        SqliteStatement insertAccount =
            db.Prepare("INSERT INTO accounts (player_id, title_id, login_kind, login_id, display_name, created_at, "
                       "last_login_at, data_version) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
        SqliteStatement insertStatistic =
            db.Prepare("INSERT INTO statistics (player_id, title_id, name, value, version, changed_at, updated_at, "
                       "listed) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
        SqliteStatement insertData = db.Prepare(
            "INSERT INTO user_data (player_id, key, value, permission, last_updated) VALUES (?1, ?2, ?3, ?4, ?5)");
        SqliteStatement insertLink =
            db.Prepare("INSERT INTO linked_logins (title_id, login_kind, login_id, player_id) VALUES (?1, ?2, ?3, ?4)");
        for (const PlayerRecord& player : players) {
            // The cascade also removes the player's sessions, and records carry none, so a
            // replaced player has to log in again. An id that isn't there yet deletes nothing. The
            // temporary Use resets the statement at the end of this line.
            SqliteStatement::Use(removeAccount)->Bind(1, player.playFabId).Run();
            {
                // The account row goes in before the rest, because statistics, user data and links
                // reference it and the foreign key is checked as each insert finishes.
                SqliteStatement::Use insert(insertAccount);
                insert->Bind(1, player.playFabId)
                    .Bind(2, player.titleId)
                    .Bind(3, player.loginKind)
                    .Bind(4, player.loginId)
                    .Bind(6, player.createdAt)
                    .Bind(7, player.lastLoginAt)
                    .Bind(8, player.dataVersion);
                if (player.displayName) {
                    insert->Bind(5, *player.displayName);
                } else {
                    insert->BindNull(5);
                }
                insert->Run();
            }
            for (const PlayerRecord::Statistic& statistic : player.statistics) {
                // The listed flag is not among the exported columns, so it is worked out again
                // from the record: 1 when Playable() holds, otherwise 0. The version and changed
                // time are kept as recorded, which preserves the order among equal values on a
                // board.
                SqliteStatement::Use(insertStatistic)
                    ->Bind(1, player.playFabId)
                    .Bind(2, player.titleId)
                    .Bind(3, statistic.name)
                    .Bind(4, std::int64_t{statistic.value})
                    .Bind(5, statistic.version)
                    .Bind(6, statistic.changedAt)
                    .Bind(7, statistic.updatedAt)
                    .Bind(8, std::int64_t{player.Playable() ? 1 : 0})
                    .Run();
            }
            for (const PlayerRecord::DataKey& data : player.userData) {
                SqliteStatement::Use(insertData)
                    ->Bind(1, player.playFabId)
                    .Bind(2, data.key)
                    .Bind(3, data.value)
                    .Bind(4, data.permission)
                    .Bind(5, data.lastUpdated)
                    .Run();
            }
            for (const PlayerRecord::LinkedLogin& link : player.links) {
                SqliteStatement::Use(insertLink)
                    ->Bind(1, player.titleId)
                    .Bind(2, link.kind)
                    .Bind(3, link.id)
                    .Bind(4, player.playFabId)
                    .Run();
            }
        }
    }
}

} // namespace Backend
