/*
 * Compiles the store's fixed SQL for one connection, so that later calls only bind and step. The
 * tables must already exist, because preparing a statement against a missing table or column
 * throws. The statements share some conventions that must change together: a session is over once
 * expires_at is reached, boards count only rows with listed = 1, and the tie order in entriesAhead
 * mirrors the ORDER BY of board. For example, with equal values of 50, a row changed at 1000
 * stands ahead of one changed at 2000, and equal times fall back to the lower player id.
 */
#include "backend/SqliteStatements.h"

#include "backend/SqliteDatabase.h"

namespace Backend {

namespace {

// 1 when some login still reaches the account ?1 (its own row's id, or a linked one), else 0.
constexpr const char* kHasLogin =
    "SELECT EXISTS (SELECT 1 FROM accounts WHERE player_id = ?1 AND login_kind <> 'none') OR "
    "EXISTS (SELECT 1 FROM linked_logins WHERE player_id = ?1)";

} // namespace

// The expressions on the right of an upsert's SET see the row as it was, so upsertStatistic
// compares the stored value with the new one even though value is assigned in the same statement.
// Sending 50 again keeps the old changed_at and the place among ties; sending 60 takes the new
// time. Its update leaves version and listed alone. findAccount looks through linked ids and the
// accounts' own ids. trimSessions spares ticket ?2 and the ?3 newest others. In the user data
// reads, a flag of 0 turns the 'Public' filter off.
SqliteStatements::SqliteStatements(SqliteDatabase& db)
    : purgeSessions(db.Prepare("DELETE FROM sessions WHERE expires_at <= ?1")),
      findAccount(db.Prepare("SELECT a.player_id, a.last_login_at FROM linked_logins AS l "
                             "JOIN accounts AS a ON a.player_id = l.player_id "
                             "WHERE l.title_id = ?1 AND l.login_kind = ?2 AND l.login_id = ?3 UNION ALL "
                             "SELECT player_id, last_login_at FROM accounts "
                             "WHERE title_id = ?1 AND login_kind = ?2 AND login_id = ?3 LIMIT 1")),
      touchAccount(db.Prepare("UPDATE accounts SET last_login_at = ?2 WHERE player_id = ?1")),
      insertAccount(db.Prepare("INSERT INTO accounts (player_id, title_id, login_kind, login_id, created_at, "
                               "last_login_at) VALUES (?1, ?2, ?3, ?4, ?5, ?5)")),
      insertSession(db.Prepare(
          "INSERT INTO sessions (ticket_digest, player_id, created_at, expires_at) VALUES (?1, ?2, ?3, ?4)")),
      trimSessions(
          db.Prepare("DELETE FROM sessions WHERE player_id = ?1 AND ticket_digest <> ?2 AND ticket_digest NOT IN ("
                     "SELECT ticket_digest FROM sessions WHERE player_id = ?1 AND ticket_digest <> ?2 "
                     "ORDER BY created_at DESC, ticket_digest LIMIT ?3)")),
      findSession(db.Prepare("SELECT s.player_id, a.title_id, s.expires_at FROM sessions AS s "
                             "JOIN accounts AS a ON a.player_id = s.player_id WHERE s.ticket_digest = ?1")),
      deleteSession(db.Prepare("DELETE FROM sessions WHERE ticket_digest = ?1")),
      accountExists(db.Prepare("SELECT 1 FROM accounts WHERE player_id = ?1 AND title_id = ?2")),
      statisticVersion(db.Prepare("SELECT version FROM statistics WHERE player_id = ?1 AND name = ?2")),
      upsertStatistic(
          db.Prepare("INSERT INTO statistics (player_id, title_id, name, value, version, changed_at, updated_at, "
                     "listed) VALUES (?1, ?2, ?3, ?4, 0, ?5, ?6, ?7) "
                     "ON CONFLICT (player_id, name) DO UPDATE SET "
                     "changed_at = CASE WHEN value = excluded.value THEN changed_at ELSE excluded.changed_at END, "
                     "value = excluded.value, updated_at = excluded.updated_at")),
      allStatistics(db.Prepare("SELECT name, value, version FROM statistics WHERE player_id = ?1 ORDER BY name")),
      oneStatistic(db.Prepare("SELECT name, value, version FROM statistics WHERE player_id = ?1 AND name = ?2")),
      upsertUserData(db.Prepare("INSERT INTO user_data (player_id, key, value, permission, last_updated) "
                                "VALUES (?1, ?2, ?3, ?4, ?5) "
                                "ON CONFLICT (player_id, key) DO UPDATE SET value = excluded.value, "
                                "permission = excluded.permission, last_updated = excluded.last_updated")),
      deleteUserData(db.Prepare("DELETE FROM user_data WHERE player_id = ?1 AND key = ?2")),
      bumpDataVersion(db.Prepare(
          "UPDATE accounts SET data_version = data_version + 1 WHERE player_id = ?1 RETURNING data_version")),
      dataVersion(db.Prepare("SELECT data_version FROM accounts WHERE player_id = ?1")),
      allUserData(db.Prepare("SELECT key, value, permission, last_updated FROM user_data "
                             "WHERE player_id = ?1 AND (?2 = 0 OR permission = 'Public') ORDER BY key")),
      oneUserData(db.Prepare("SELECT key, value, permission, last_updated FROM user_data "
                             "WHERE player_id = ?1 AND key = ?2 AND (?3 = 0 OR permission = 'Public')")),
      setDisplayName(db.Prepare("UPDATE accounts SET display_name = ?2 WHERE player_id = ?1")),
      board(db.Prepare("SELECT s.player_id, a.display_name, s.value FROM statistics AS s "
                       "JOIN accounts AS a ON a.player_id = s.player_id "
                       "WHERE s.title_id = ?1 AND s.name = ?2 AND s.listed = 1 "
                       "ORDER BY s.value DESC, s.changed_at ASC, s.player_id ASC LIMIT ?3 OFFSET ?4")),
      boardSize(db.Prepare("SELECT COUNT(*) FROM statistics WHERE title_id = ?1 AND name = ?2 AND listed = 1")),
      playerEntry(
          db.Prepare("SELECT value, changed_at FROM statistics WHERE player_id = ?1 AND name = ?2 AND title_id = ?3 "
                     "AND listed = 1")),
      entriesAhead(db.Prepare("SELECT COUNT(*) FROM statistics WHERE title_id = ?1 AND name = ?2 AND listed = 1 AND "
                              "(value > ?3 OR (value = ?3 AND (changed_at < ?4 OR "
                              "(changed_at = ?4 AND player_id < ?5))))")),
      hasLogin(db.Prepare(kHasLogin))
{}

} // namespace Backend
