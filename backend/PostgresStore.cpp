/*
 * Keeps accounts, login ids, sessions, statistics, user data and login allowances in PostgreSQL,
 * on connections lent by pool_. Writes go through Transaction and reads of several statements
 * through Snapshot; both run a callable between BEGIN and COMMIT and repeat it after a retryable
 * failure. Login, LinkLogin and UnlinkLogin hold the account's row locked while they change its
 * logins or sessions, which puts them in line across nodes. The listed column ties logins to the
 * boards: linking and releasing ids rewrites it, and board queries read only rows where it is 1.
 * The constructor makes the schema before other calls can run.
 */
#include "backend/PostgresStore.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <random>
#include <set>
#include <thread>
#include <type_traits>

#include "backend/PostgresError.h"
#include "engine/crypto/Crypto.h"
#include "backend/TimeText.h"

namespace Backend {

namespace {

using Param = PostgresConnection::Param;

// Kept in row 1 of kick_schema. CreateSchema refuses a database with a higher number and raises a
// lower one to this, so a change that must rewrite existing rows needs a new number and a step
// there.
constexpr std::int64_t kSchemaVersion = 3;

// Run in this order at each start, inside one transaction, so each statement must bear being
// repeated. The accounts table comes before the tables that refer to it, and the listed column is
// added before the index that uses it. ON DELETE CASCADE makes deleting an account's row take its
// sessions, statistics, user data and links along, which ImportPlayers relies on.
constexpr const char* kSchema[] = {
    "CREATE TABLE IF NOT EXISTS kick_schema (id INTEGER PRIMARY KEY, version BIGINT NOT NULL)",
    R"(CREATE TABLE IF NOT EXISTS accounts (
         player_id     TEXT PRIMARY KEY,
         title_id      TEXT NOT NULL,
         login_kind    TEXT NOT NULL,
         login_id      TEXT NOT NULL,
         display_name  TEXT,
         created_at    TEXT NOT NULL,
         last_login_at TEXT NOT NULL,
         data_version  BIGINT NOT NULL DEFAULT 0,
         UNIQUE (title_id, login_kind, login_id)
       ))",
    R"(CREATE TABLE IF NOT EXISTS sessions (
         ticket_digest TEXT PRIMARY KEY,
         player_id     TEXT NOT NULL REFERENCES accounts (player_id) ON DELETE CASCADE,
         created_at    BIGINT NOT NULL,
         expires_at    BIGINT NOT NULL
       ))",
    "CREATE INDEX IF NOT EXISTS sessions_by_player ON sessions (player_id, expires_at)",
    "CREATE INDEX IF NOT EXISTS sessions_by_expiry ON sessions (expires_at)",
    R"(CREATE TABLE IF NOT EXISTS statistics (
         player_id  TEXT NOT NULL REFERENCES accounts (player_id) ON DELETE CASCADE,
         title_id   TEXT NOT NULL,
         name       TEXT NOT NULL,
         value      INTEGER NOT NULL,
         version    BIGINT NOT NULL DEFAULT 0,
         changed_at BIGINT NOT NULL,
         updated_at TEXT NOT NULL,
         listed     INTEGER NOT NULL DEFAULT 1,
         PRIMARY KEY (player_id, name)
       ))",
    // Schema 3 keeps, with each statistic, whether its account is still on the boards.
    "ALTER TABLE statistics ADD COLUMN IF NOT EXISTS listed INTEGER NOT NULL DEFAULT 1",
    // The boards: the rows of accounts that some login still reaches (listed = 1), in board order.
    "DROP INDEX IF EXISTS statistics_by_rank",
    ("CREATE INDEX IF NOT EXISTS statistics_by_board ON statistics (title_id, name, listed, value DESC, changed_at, "
     "player_id)"),
    R"(CREATE TABLE IF NOT EXISTS login_allowances (
         key         TEXT PRIMARY KEY,
         tokens      DOUBLE PRECISION NOT NULL,
         refilled_at BIGINT NOT NULL,
         full_at     BIGINT NOT NULL
       ))",
    "CREATE INDEX IF NOT EXISTS login_allowances_by_full ON login_allowances (full_at)",
    R"(CREATE TABLE IF NOT EXISTS user_data (
         player_id    TEXT NOT NULL REFERENCES accounts (player_id) ON DELETE CASCADE,
         key          TEXT NOT NULL,
         value        TEXT NOT NULL,
         permission   TEXT NOT NULL CHECK (permission IN ('Private', 'Public')),
         last_updated TEXT NOT NULL,
         PRIMARY KEY (player_id, key)
       ))",
    // Login ids linked to an account after it was made. The account's first id stays in its own
    // row until it is unlinked; then that row's id becomes ('none', player id).
    R"(CREATE TABLE IF NOT EXISTS linked_logins (
         title_id   TEXT NOT NULL,
         login_kind TEXT NOT NULL,
         login_id   TEXT NOT NULL,
         player_id  TEXT NOT NULL REFERENCES accounts (player_id) ON DELETE CASCADE,
         PRIMARY KEY (title_id, login_kind, login_id),
         UNIQUE (player_id, login_kind)
       ))",
};

// These names are stored in login_kind of accounts and linked_logins, so changing one would cut
// stored logins off. None of them is 'none', the kind Release writes, so a search by kind does not
// find a released row.
const char* KindName(LoginKind kind)
{
    switch (kind) {
    case LoginKind::Custom: return "custom";
    case LoginKind::Android: return "android";
    case LoginKind::Ios: return "ios";
    }
    return "custom";
}

// A player id like the hosted service's: 16 upper-case hexadecimal digits.
constexpr std::size_t kPlayerIdBytes = 8;
// Serialization failures come in bursts under contention; each retry waits a little longer.
constexpr int kTransactionAttempts = 40;
// Whether some login still reaches the account $1 (its own row's id, or a linked one), as 1 or 0.
constexpr const char* kHasLogin =
    "(SELECT CASE WHEN EXISTS (SELECT 1 FROM accounts WHERE player_id = $1 AND login_kind <> 'none') OR "
    "EXISTS (SELECT 1 FROM linked_logins WHERE player_id = $1) THEN 1 ELSE 0 END)";

// An account no login reaches can never be played again: its rows leave the boards, and come back
// if a session it still holds links an id again.
void ListAccount(PostgresConnection& db, const std::string& playFabId)
{
    // The subquery and the WHERE both read the player id from $1, so one parameter serves them.
    // Call this after the login rows have changed and in the same transaction, so it judges what
    // is left.
    db.Run(std::string("UPDATE statistics SET listed = ") + kHasLogin + " WHERE player_id = $1", {playFabId});
}

// Expired sessions of other accounts each login removes.
constexpr std::int64_t kExpiredPerLogin = 8;

// Sleeps a random time between zero and a growing ceiling, so transactions that collided do not
// meet again in step.
void BackOff(int attempt)
{
    // Each thread has its own generator, which needs no lock and is seeded apart from the others.
    thread_local std::minstd_rand random(std::random_device{}());
    // Attempt 1 gives 200 << 1 = 400 microseconds and attempt 2 gives 800; from attempt 8 on, 200
    // << 8 = 51200 is cut to 50000. Holding the shift at 8 keeps later attempts from overflowing
    // the int.
    const int ceilingUs = std::min(50000, 200 << std::min(attempt, 8));
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, ceilingUs)(random)));
}

// Numbers as text in the C form, whatever the process's locale.
Param Decimal(double value)
{
    // to_chars writes the shortest text that reads back as the same double, which fits well within
    // 64 characters.
    char text[64];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return std::string(text, error == std::errc() ? end : text);
}

// Text that is not a number leaves 0.0 instead of throwing, unlike Rows::Int.
double ParseDecimal(const std::string& text)
{
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// BIGINT time columns hold Unix milliseconds, so SQL can compare and sort them. The TEXT time
// columns get Iso8601 text and are only stored and handed back.
Param Millis(std::chrono::system_clock::time_point time)
{
    return PostgresConnection::Value(TimeText::UnixMillis(time));
}

// A PostgresError from the ROLLBACK is swallowed, so the caller's rethrow still reports the
// failure that led here. Without the ROLLBACK a healthy connection would return to the pool with
// its transaction still open.
void RollBack(PostgresConnection& db)
{
    try {
        if (db.Healthy()) {
            db.Run("ROLLBACK");
        }
    } catch (const PostgresError&) {
        // The connection is gone; the server ends the transaction itself.
    }
}

} // namespace

// Runs `work` in a transaction and returns its result. After a serialization failure or a
// deadlock, or a unique violation when asked, it rolls back and calls `work` again, up to
// kTransactionAttempts times. So `work` must start afresh on each call and do nothing outside the
// database that cannot be repeated. A normal return commits whatever was written, even when the
// returned value reports a refusal; only an exception undoes it.
template <class Work>
auto PostgresStore::Transaction(Work&& work, bool againOnUniqueViolation, bool playerWrite)
{
    for (int attempt = 1;; ++attempt) {
        PostgresPool::Lease db = pool_.Take();
        // Taken after the lease and anew for each attempt, so onCommit gets the duration of the
        // attempt that succeeded, without the wait for a connection or any back-off.
        const auto started = std::chrono::steady_clock::now();
        try {
            // Here each statement sees what was committed before it began. A read that follows a
            // wait for a row lock or a unique key therefore finds what the other transaction left,
            // and the FOR UPDATE locks in the methods below build on that.
            db->Run("BEGIN ISOLATION LEVEL READ COMMITTED");
            // A void result cannot be kept in a variable across the COMMIT, so that case has its
            // own branch.
            if constexpr (std::is_void_v<decltype(work(*db))>) {
                work(*db);
                db->Run("COMMIT");
                if (settings_.onCommit && playerWrite) {
                    settings_.onCommit(1, std::chrono::steady_clock::now() - started);
                }
                return;
            } else {
                // Handed out only once COMMIT has succeeded; when COMMIT throws, the value is
                // dropped with the attempt.
                auto result = work(*db);
                db->Run("COMMIT");
                if (settings_.onCommit && playerWrite) {
                    settings_.onCommit(1, std::chrono::steady_clock::now() - started);
                }
                return result;
            }
        } catch (const PostgresError& error) {
            RollBack(*db);
            // A lock timeout (55P03) and a dropped connection are not retryable, so both go to the
            // caller. After a connection lost during COMMIT it is not known here whether the write
            // took effect, and repeating it could apply it twice.
            const bool again = error.Retryable() || (againOnUniqueViolation && error.UniqueViolation());
            if (!again || attempt == kTransactionAttempts) {
                throw;
            }
        } catch (...) {
            RollBack(*db);
            throw;
        }
        BackOff(attempt);
    }
}

// The counterpart of Transaction for reads. At REPEATABLE READ all statements of `work` see the
// database as the first one saw it, so counts and rows read one after another agree. `work` must
// return a value, because the result is held in a variable until COMMIT.
template <class Work>
auto PostgresStore::Snapshot(Work&& work)
{
    for (int attempt = 1;; ++attempt) {
        PostgresPool::Lease db = pool_.Take();
        try {
            db->Run("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
            auto result = work(*db);
            db->Run("COMMIT");
            return result;
        } catch (const PostgresError& error) {
            RollBack(*db);
            if (!error.Retryable() || attempt == kTransactionAttempts) {
                throw;
            }
        } catch (...) {
            RollBack(*db);
            throw;
        }
        BackOff(attempt);
    }
}

// `settings` has already been moved from when the pool is built, so the pool size is read from
// settings_, which must be declared before pool_ in the class. A failure to connect or to make the
// schema throws from here.
PostgresStore::PostgresStore(const std::string& url, StoreSettings settings)
    : settings_(std::move(settings)), pool_(url, settings_.connections)
{
    CreateSchema();
}

// Two loops cover the race between nodes. Transaction repeats on a unique violation, and the loop
// here repeats on 42P07, a table that already exists, which Transaction passes on. Other errors
// leave at once.
void PostgresStore::CreateSchema()
{
    // Set aside while the schema is made, so that this transaction is not reported as a player's
    // write, and put back on success or on a PostgresError.
    auto onCommit = std::move(settings_.onCommit);
    // Nodes starting together race to create the same tables; the loser sees a taken name and
    // runs again to find them made.
    for (int attempt = 1;; ++attempt) {
        try {
            Transaction(
                [](PostgresConnection& db) {
                    for (const char* statement : kSchema) {
                        db.Run(statement);
                    }
                    const auto rows = db.Run("SELECT version FROM kick_schema WHERE id = 1");
                    // A missing row reads as version 0, a new database: it skips the rewrite of
                    // old rows and gets its version row below.
                    const std::int64_t version = rows.Count() > 0 ? rows.Int(0, 0) : 0;
                    // Schema statements are transactional in PostgreSQL, so this throw also undoes
                    // the ones run above. Its empty SQLSTATE keeps both loops from trying again.
                    if (version > kSchemaVersion) {
                        throw PostgresError("the database was written by a newer version of the service (schema " +
                                                std::to_string(version) + ")",
                                            "");
                    }
                    // In a database at version 1 or 2 the new column has just given all statistics
                    // listed = 1. This sets 0 for accounts whose own id was released and that have
                    // no linked one, the same rule as kHasLogin.
                    if (version >= 1 && version < 3) {
                        db.Run(
                            "UPDATE statistics SET listed = 0 WHERE player_id IN (SELECT player_id FROM accounts AS a "
                            "WHERE a.login_kind = 'none' AND NOT EXISTS "
                            "(SELECT 1 FROM linked_logins AS l WHERE l.player_id = a.player_id))");
                    }
                    if (version < kSchemaVersion) {
                        db.Run("INSERT INTO kick_schema (id, version) VALUES (1, $1) "
                               "ON CONFLICT (id) DO UPDATE SET version = excluded.version",
                               {PostgresConnection::Value(kSchemaVersion)});
                    }
                },
                true);
            break;
        } catch (const PostgresError& error) {
            if (error.SqlState() != "42P07" || attempt == kTransactionAttempts) {
                settings_.onCommit = std::move(onCommit);
                throw;
            }
        }
    }
    settings_.onCommit = std::move(onCommit);
}

// Looks for the account in three steps: through a linked id, by making a new row when `create` is
// set, then by the account's own row. It then stores the session and trims the old ones, all in
// one transaction, so a failure leaves neither a new account nor a session behind. Returns nullopt
// when the id is unknown and `create` is not set.
std::optional<LoginOutcome> PostgresStore::Login(const std::string& titleId, LoginKind kind, const std::string& loginId,
                                                 bool create, const std::string& ticketDigest, TimePoint now,
                                                 TimePoint expiresAt, std::size_t keepSessions)
{
    const std::string nowText = TimeText::Iso8601(now);
    // Two first logins of one id on two nodes: one creates, the other waits for it and finds it.
    return Transaction(
        [&](PostgresConnection& db) -> std::optional<LoginOutcome> {
            std::optional<LoginOutcome> outcome;
            // An id linked to an account later finds that account; no new one is made for it.
            const auto linked =
                db.Run("SELECT a.player_id, a.last_login_at FROM linked_logins AS l "
                       "JOIN accounts AS a ON a.player_id = l.player_id "
                       "WHERE l.title_id = $1 AND l.login_kind = $2 AND l.login_id = $3 FOR UPDATE OF a",
                       {titleId, KindName(kind), loginId});
            if (linked.Count() > 0) {
                // last_login_at was read before the UPDATE that follows, so the outcome carries
                // the time of the previous login. A new account carries the current time instead.
                outcome = LoginOutcome{linked.Text(0, 0), false, linked.Text(0, 1)};
                db.Run("UPDATE accounts SET last_login_at = $2 WHERE player_id = $1", {outcome->playFabId, nowText});
            }
            if (create && !outcome) {
                // A drawn id that is taken fails the statement as a unique violation, and the
                // next attempt draws again; a login id taken meanwhile makes no row here.
                const std::string playFabId = Engine::Crypto::RandomHex(kPlayerIdBytes, Engine::Crypto::HexCase::Upper);
                // No row comes back when the login id already has an account, including one that
                // another node has just committed. The SELECT further down is a new statement, so
                // it sees that account.
                const auto made = db.Run(
                    "INSERT INTO accounts (player_id, title_id, login_kind, login_id, created_at, last_login_at) "
                    "VALUES ($1, $2, $3, $4, $5, $5) ON CONFLICT (title_id, login_kind, login_id) DO NOTHING "
                    "RETURNING player_id",
                    {playFabId, titleId, KindName(kind), loginId, nowText});
                if (made.Count() > 0) {
                    outcome = LoginOutcome{playFabId, true, nowText};
                }
            }
            if (!outcome) {
                // The account's row stays locked to this login until it commits, so its sessions
                // change one login at a time.
                const auto found = db.Run("SELECT player_id, last_login_at FROM accounts "
                                          "WHERE title_id = $1 AND login_kind = $2 AND login_id = $3 FOR UPDATE",
                                          {titleId, KindName(kind), loginId});
                // With `create` unset and no account found nothing has been written, so the commit
                // that follows this return changes nothing.
                if (found.Count() == 0) {
                    return std::nullopt;
                }
                outcome = LoginOutcome{found.Text(0, 0), false, found.Text(0, 1)};
                db.Run("UPDATE accounts SET last_login_at = $2 WHERE player_id = $1", {outcome->playFabId, nowText});
            }
            // Expired sessions go as a ticket finds them, as their account logs in again, and a few
            // of anyone's with every login: enough to keep up, never a long delete. Rows another
            // login is removing are left to it.
            db.Run("DELETE FROM sessions WHERE player_id = $1 AND expires_at <= $2", {outcome->playFabId, Millis(now)});
            db.Run("DELETE FROM sessions WHERE ticket_digest IN (SELECT ticket_digest FROM sessions "
                   "WHERE expires_at <= $1 ORDER BY expires_at LIMIT $2 FOR UPDATE SKIP LOCKED)",
                   {Millis(now), PostgresConnection::Value(kExpiredPerLogin)});
            db.Run("INSERT INTO sessions (ticket_digest, player_id, created_at, expires_at) VALUES ($1, $2, $3, $4)",
                   {ticketDigest, outcome->playFabId, Millis(now), Millis(expiresAt)});
            // The new ticket is left out of both the count and the delete, so it survives even
            // beside sessions with an equal or later created_at. With keepSessions 3 the LIMIT is
            // 2: the new session and the two latest others stay. Both 0 and 1 give LIMIT 0, which
            // leaves only the new one.
            db.Run("DELETE FROM sessions WHERE player_id = $1 AND ticket_digest <> $2 AND ticket_digest NOT IN ("
                   "SELECT ticket_digest FROM sessions WHERE player_id = $1 AND ticket_digest <> $2 "
                   "ORDER BY created_at DESC, ticket_digest LIMIT $3)",
                   {outcome->playFabId, ticketDigest,
                    PostgresConnection::Value(static_cast<std::int64_t>(std::max<std::size_t>(1, keepSessions) - 1))});
            return outcome;
        },
        true);
}

namespace {

// Turns an answer without rows into nullopt, so callers can test for "nobody" directly; otherwise
// it takes the first column of the first row.
std::optional<std::string> FirstText(const PostgresConnection::Rows& rows)
{
    if (rows.Count() == 0) return std::nullopt;
    return rows.Text(0, 0);
}

// The account that holds `loginId` of `kind`, through a link or its own row.
std::optional<std::string> OwnerOf(PostgresConnection& db, const std::string& titleId, const char* kind,
                                   const std::string& loginId)
{
    // An id can be kept in either table, and UNION ALL with LIMIT 1 searches both in one
    // statement.
    return FirstText(db.Run("SELECT player_id FROM linked_logins "
                            "WHERE title_id = $1 AND login_kind = $2 AND login_id = $3 UNION ALL "
                            "SELECT player_id FROM accounts WHERE title_id = $1 AND login_kind = $2 AND login_id = $3 "
                            "LIMIT 1",
                            {titleId, kind, loginId}));
}

// The id of `kind` that the account holds, linked or in its own row, or nullopt. LinkLogin asks
// here before it inserts, because no constraint spans both tables to stop a second id of one kind.
std::optional<std::string> IdOf(PostgresConnection& db, const std::string& playFabId, const char* kind)
{
    return FirstText(db.Run("SELECT login_id FROM linked_logins WHERE player_id = $1 AND login_kind = $2 UNION ALL "
                            "SELECT login_id FROM accounts WHERE player_id = $1 AND login_kind = $2 LIMIT 1",
                            {playFabId, kind}));
}

// The account no longer holds an id of `kind`; an account row's own id becomes ('none', its player id).
void Release(PostgresConnection& db, const std::string& playFabId, const char* kind)
{
    db.Run("DELETE FROM linked_logins WHERE player_id = $1 AND login_kind = $2", {playFabId, kind});
    // An account P whose own row is ('android', 'x') becomes ('none', 'P'). Both columns are NOT
    // NULL, so they cannot simply be emptied, and since player ids are unique, released rows do
    // not clash on the table's unique login key.
    db.Run("UPDATE accounts SET login_kind = 'none', login_id = player_id WHERE player_id = $1 AND login_kind = $2",
           {playFabId, kind});
    // Comes last, because it counts the logins that remain after both statements above.
    ListAccount(db, playFabId);
}

} // namespace

// Moves or adds a login id. An account that already holds this id gets Linked and nothing changes;
// one that holds another id of the same kind gets AccountAlreadyLinked, even with `force`. `force`
// matters only when another account holds the id: it is then taken away from that account, which
// may be left without a login and so drop off the boards.
LinkOutcome PostgresStore::LinkLogin(const Session& session, LoginKind kind, const std::string& loginId, bool force)
{
    return Transaction(
        [&](PostgresConnection& db) -> LinkOutcome {
            const char* kindName = KindName(kind);
            // The caller's row, then the holder's, locked in that order: one account's links change one
            // call at a time.
            db.Run("SELECT 1 FROM accounts WHERE player_id = $1 FOR UPDATE", {session.playFabId});
            // Read after the lock above, so a link or unlink of this account that finished
            // meanwhile is seen.
            if (const std::optional<std::string> held = IdOf(db, session.playFabId, kindName)) {
                return *held == loginId ? LinkOutcome::Linked : LinkOutcome::AccountAlreadyLinked;
            }
            // The owner is a different account, as the caller was just found to hold no id of this
            // kind.
            if (const std::optional<std::string> owner = OwnerOf(db, session.titleId, kindName, loginId)) {
                if (!force) {
                    return LinkOutcome::LinkedAccountAlreadyClaimed;
                }
                // Two calls that each force an id away from the other's account lock the rows in
                // opposite order. PostgreSQL then ends one of them as a deadlock, and Transaction
                // runs it again.
                db.Run("SELECT 1 FROM accounts WHERE player_id = $1 FOR UPDATE", {*owner});
                Release(db, *owner, kindName);
            }
            // Another link of the same id committed meanwhile fails this one as a unique violation,
            // and the next attempt sees who holds it.
            db.Run("INSERT INTO linked_logins (title_id, login_kind, login_id, player_id) VALUES ($1, $2, $3, $4)",
                   {session.titleId, kindName, loginId, session.playFabId});
            // If the account had no login before this one, its statistics return to the boards
            // here.
            ListAccount(db, session.playFabId);
            return LinkOutcome::Linked;
        },
        true);
}

// Without `loginId` it releases whatever id of `kind` the account holds; with one, only when that
// is the id held. False means nothing was changed. Sessions are left alone, so a player who gives
// up the last id can still link a new one while a session lasts.
bool PostgresStore::UnlinkLogin(const Session& session, LoginKind kind, const std::optional<std::string>& loginId)
{
    return Transaction([&](PostgresConnection& db) -> bool {
        const char* kindName = KindName(kind);
        db.Run("SELECT 1 FROM accounts WHERE player_id = $1 FOR UPDATE", {session.playFabId});
        const std::optional<std::string> held = IdOf(db, session.playFabId, kindName);
        if (!held || (loginId && *loginId != *held)) {
            return false;
        }
        Release(db, session.playFabId, kindName);
        return true;
    });
}

// Looks a ticket up by its digest and removes it if it has expired, so the next lookup of the same
// ticket finds no row.
SessionLookup PostgresStore::FindSession(const std::string& ticketDigest, TimePoint now)
{
    SessionLookup lookup;
    std::int64_t expiresAt = 0;
    {
        // The inner block returns this connection before the DELETE below takes one. With a pool
        // of one, keeping it would leave Transaction waiting forever for a connection this same
        // thread holds.
        PostgresPool::Lease db = pool_.Take();
        const auto rows = db->Run("SELECT s.player_id, a.title_id, s.expires_at FROM sessions AS s "
                                  "JOIN accounts AS a ON a.player_id = s.player_id WHERE s.ticket_digest = $1",
                                  {ticketDigest});
        if (rows.Count() == 0) {
            // An unknown ticket gets the lookup just as it was constructed.
            return lookup;
        }
        lookup.session = Session{rows.Text(0, 0), rows.Text(0, 1)};
        expiresAt = rows.Int(0, 2);
    }
    // The session ends at expires_at itself, matching the `expires_at <= $2` in Login: with 5000
    // stored, a time of 4999 is valid and 5000 is expired.
    if (TimeText::UnixMillis(now) >= expiresAt) {
        Transaction(
            [&](PostgresConnection& db) { db.Run("DELETE FROM sessions WHERE ticket_digest = $1", {ticketDigest}); });
        return SessionLookup{SessionState::Expired, {}};
    }
    lookup.state = SessionState::Valid;
    return lookup;
}

// A player id that belongs to another title counts as absent. This is a single read outside a
// transaction, so Run itself repeats it if the connection dropped.
bool PostgresStore::AccountExists(const std::string& titleId, const std::string& playFabId)
{
    PostgresPool::Lease db = pool_.Take();
    return db->Run("SELECT 1 FROM accounts WHERE player_id = $1 AND title_id = $2", {playFabId, titleId}).Count() > 0;
}

// Checks all expected versions before it writes anything. The first mismatch returns the index of
// that update and leaves the statistics as they were; nullopt means that all were written. Updates
// without a version are not checked.
std::optional<std::size_t> PostgresStore::UpdateStatistics(const Session& session,
                                                           const std::vector<StatisticUpdate>& updates, TimePoint now)
{
    const std::string nowText = TimeText::Iso8601(now);
    return Transaction([&](PostgresConnection& db) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < updates.size(); ++i) {
            if (!updates[i].version) {
                continue;
            }
            // The lock keeps the version from changing between this check and the write. A
            // statistic that does not exist yet has no row to lock and counts as version 0, so an
            // expected version of 0 matches it.
            const auto rows = db.Run("SELECT version FROM statistics WHERE player_id = $1 AND name = $2 FOR UPDATE",
                                     {session.playFabId, updates[i].name});
            const std::int64_t current = rows.Count() > 0 ? rows.Int(0, 0) : 0;
            if (*updates[i].version != current) {
                return i;
            }
        }
        // The account's row, locked as a link or unlink locks it: a session the account still holds
        // after its last login went writes off the boards.
        const auto account = db.Run(
            std::string("SELECT ") + kHasLogin + " FROM accounts WHERE player_id = $1 FOR UPDATE", {session.playFabId});
        // Without an account row the value does not matter, because the INSERT below then fails on
        // the foreign key.
        const std::int64_t listed = account.Count() > 0 ? account.Int(0, 0) : 1;
        for (const StatisticUpdate& update : updates) {
            // The new value replaces the old one even when it is lower. An equal value keeps
            // changed_at, which breaks ties on the boards: 50 reached at 1000 and sent again at
            // 2000 still ranks as reached at 1000, while 60 sent at 2000 takes 2000. An existing
            // row keeps its version and listed, and a name given twice ends with the later value.
            db.Run("INSERT INTO statistics (player_id, title_id, name, value, version, changed_at, updated_at, listed) "
                   "VALUES ($1, $2, $3, $4, 0, $5, $6, $7) "
                   "ON CONFLICT (player_id, name) DO UPDATE SET "
                   "changed_at = CASE WHEN statistics.value = excluded.value THEN statistics.changed_at "
                   "ELSE excluded.changed_at END, "
                   "value = excluded.value, updated_at = excluded.updated_at",
                   {session.playFabId, session.titleId, update.name, PostgresConnection::Value(update.value),
                    Millis(now), nowText, PostgresConnection::Value(listed)});
        }
        return std::nullopt;
    });
}

// Without `names` it returns all the player's statistics sorted by name. With names it runs one
// query for each, and the snapshot makes the values belong to the same moment.
std::vector<StatisticRecord> PostgresStore::Statistics(const std::string& playFabId,
                                                       const std::optional<std::vector<std::string>>& names)
{
    return Snapshot([&](PostgresConnection& db) {
        std::vector<StatisticRecord> records;
        auto readRows = [&](const PostgresConnection::Rows& rows) {
            for (int row = 0; row < rows.Count(); ++row) {
                records.push_back(StatisticRecord{rows.Text(row, 0), static_cast<std::int32_t>(rows.Int(row, 1)),
                                                  static_cast<std::uint32_t>(rows.Int(row, 2))});
            }
        };
        if (!names) {
            readRows(
                db.Run("SELECT name, value, version FROM statistics WHERE player_id = $1 ORDER BY name", {playFabId}));
            return records;
        }
        std::set<std::string> seen;
        for (const std::string& name : *names) {
            // A name asked for twice is answered once, at its first place in the request. A name
            // without a statistic adds no record.
            if (seen.insert(name).second) {
                readRows(db.Run("SELECT name, value, version FROM statistics WHERE player_id = $1 AND name = $2",
                                {playFabId, name}));
            }
        }
        return records;
    });
}

void PostgresStore::SetDisplayName(const std::string& playFabId, const std::string& displayName)
{
    // An unknown player matches no row, which is not an error.
    Transaction([&](PostgresConnection& db) {
        db.Run("UPDATE accounts SET display_name = $2 WHERE player_id = $1", {playFabId, displayName});
    });
}

// Applies the whole change in one transaction and returns the account's data version after it, so
// a caller never gets a version for a half-applied change.
std::uint32_t PostgresStore::UpdateUserData(const std::string& playFabId, const UserDataChange& change, TimePoint now)
{
    const std::string nowText = TimeText::Iso8601(now);
    return Transaction([&](PostgresConnection& db) -> std::uint32_t {
        auto remove = [&](const std::string& key) {
            db.Run("DELETE FROM user_data WHERE player_id = $1 AND key = $2", {playFabId, key});
        };
        for (const auto& [key, value] : change.data) {
            if (value) {
                // An existing key takes this call's permission along with the value, so writing a
                // public key as Private hides it.
                db.Run("INSERT INTO user_data (player_id, key, value, permission, last_updated) "
                       "VALUES ($1, $2, $3, $4, $5) "
                       "ON CONFLICT (player_id, key) DO UPDATE SET value = excluded.value, "
                       "permission = excluded.permission, last_updated = excluded.last_updated",
                       {playFabId, key, *value, change.permission, nowText});
            } else {
                remove(key);
            }
        }
        // Removals follow the writes, so a key that is both set in `data` and named in
        // keysToRemove ends up removed.
        for (const std::string& key : change.keysToRemove) {
            remove(key);
        }
        // The version rises by one for each call that names a key, however many keys it names and
        // even if a removed key did not exist: three keys take 7 to 8. An empty change only reads
        // it.
        const bool changesSomething = !change.data.empty() || !change.keysToRemove.empty();
        const auto rows = db.Run(
            changesSomething
                ? "UPDATE accounts SET data_version = data_version + 1 WHERE player_id = $1 RETURNING data_version"
                : "SELECT data_version FROM accounts WHERE player_id = $1",
            {playFabId});
        // An account that does not exist gives 0.
        return rows.Count() > 0 ? static_cast<std::uint32_t>(rows.Int(0, 0)) : 0;
    });
}

// Reads the data version and the keys in one snapshot, so the version returned belongs to the data
// beside it. An unknown account leaves the version as constructed and adds no keys.
UserDataSnapshot PostgresStore::UserData(const std::string& playFabId,
                                         const std::optional<std::vector<std::string>>& keys, bool publicOnly)
{
    return Snapshot([&](PostgresConnection& db) {
        UserDataSnapshot snapshot;
        if (const auto rows = db.Run("SELECT data_version FROM accounts WHERE player_id = $1", {playFabId});
            rows.Count() > 0) {
            snapshot.dataVersion = static_cast<std::uint32_t>(rows.Int(0, 0));
        }
        auto readRows = [&](const PostgresConnection::Rows& rows) {
            for (int row = 0; row < rows.Count(); ++row) {
                // The record takes the value, the update time and then the permission, so columns
                // 3 and 2 stand in the opposite order to the SELECT. A key asked for twice lands
                // on the same entry.
                snapshot.data[rows.Text(row, 0)] =
                    UserDataRecord{rows.Text(row, 1), rows.Text(row, 3), rows.Text(row, 2)};
            }
        };
        // Sent as text and compared with '0' in SQL: "0" lets all rows through, and "1" leaves
        // only those marked Public.
        const Param onlyPublic = publicOnly ? "1" : "0";
        if (!keys) {
            readRows(db.Run("SELECT key, value, permission, last_updated FROM user_data "
                            "WHERE player_id = $1 AND ($2 = '0' OR permission = 'Public') ORDER BY key",
                            {playFabId, onlyPublic}));
            return snapshot;
        }
        // With publicOnly a private key is left out just as a missing one is, so the caller cannot
        // tell the two apart.
        for (const std::string& key : *keys) {
            readRows(db.Run("SELECT key, value, permission, last_updated FROM user_data "
                            "WHERE player_id = $1 AND key = $2 AND ($3 = '0' OR permission = 'Public')",
                            {playFabId, key, onlyPublic}));
        }
        return snapshot;
    });
}

std::vector<LeaderboardEntry> PostgresStore::Leaderboard(const std::string& titleId, const std::string& statistic,
                                                         std::int64_t startPosition, int count)
{
    // Answered without taking a connection, so an empty request does not wait for the pool.
    if (count <= 0) {
        return {};
    }
    PostgresPool::Lease db = pool_.Take();
    return ReadBoard(*db, titleId, statistic, startPosition, count);
}

// Returns a page of the board with the player near its middle. The rank and the page come from
// separate statements, so they share a snapshot: a score committed between them could otherwise
// move the player out of the page.
std::vector<LeaderboardEntry> PostgresStore::LeaderboardAround(const std::string& titleId, const std::string& statistic,
                                                               const std::string& playFabId, int count)
{
    if (count <= 0) {
        return {};
    }
    return Snapshot([&](PostgresConnection& db) {
        const Param player = playFabId;
        const auto entry =
            db.Run("SELECT value, changed_at FROM statistics WHERE player_id = $1 AND name = $2 AND title_id = $3 "
                   "AND listed = 1",
                   {player, statistic, titleId});
        if (entry.Count() == 0) {
            // A player without a value stands below everyone: the window is the bottom of the board.
            const auto size = db.Run("SELECT COUNT(*) FROM statistics WHERE title_id = $1 AND name = $2 AND listed = 1",
                                     {titleId, statistic});
            // With 37 entries and a count of 10 the page starts at 27; with only 4 entries it
            // starts at 0.
            const std::int64_t total = size.Int(0, 0);
            return ReadBoard(db, titleId, statistic, std::max<std::int64_t>(0, total - count), count);
        }
        // The rank counts the index entries ahead of the player's.
        // Three disjoint ranges of the index (higher values; the same value reached earlier; the
        // same value at the same time, lower id): each a range scan, where one OR would scan all.
        const auto ahead = db.Run(
            "SELECT (SELECT COUNT(*) FROM statistics WHERE title_id = $1 AND name = $2 AND listed = 1 AND value > $3) + "
            "(SELECT COUNT(*) FROM statistics WHERE title_id = $1 AND name = $2 AND listed = 1 AND value = $3 "
            "AND changed_at < $4) + "
            "(SELECT COUNT(*) FROM statistics WHERE title_id = $1 AND name = $2 AND listed = 1 AND value = $3 "
            "AND changed_at = $4 "
            "AND player_id < $5)",
            {titleId, statistic, entry.Text(0, 0), entry.Text(0, 1), player});
        // The number of entries ahead is the zero-based position, so the leader gets 0. The
        // conditions above must follow the same order as ReadBoard (value descending, then
        // changed_at, then player_id), or the rank and the page would disagree.
        const std::int64_t rank = ahead.Int(0, 0);
        // Rank 20 with a count of 5 starts at 20 - 2 = 18 and covers 18 to 22. An even count of 4
        // also starts at 18, with two entries above the player and one below. Near the top the
        // start stops at 0.
        std::int64_t start = std::max<std::int64_t>(0, rank - count / 2);
        std::vector<LeaderboardEntry> window = ReadBoard(db, titleId, statistic, start, count);
        // Near the bottom the window slides up so it still holds `count` entries where there are.
        if (static_cast<int>(window.size()) < count && start > 0) {
            // On a board of 22 entries, rank 20 with a count of 5 first reads 18 to 21, only 4
            // entries. The start moves up by the missing one to 17, and the second read gives 17
            // to 21.
            start = std::max<std::int64_t>(0, start - (count - static_cast<std::int64_t>(window.size())));
            window = ReadBoard(db, titleId, statistic, start, count);
        }
        return window;
    });
}

// Reads `count` entries from the zero-based startPosition. The outer ORDER BY repeats the inner
// one because a join need not keep the order of its input, and changed_at is carried along only
// for that. The foreign key gives each statistic an account, so the join drops no row and the
// positions have no gaps.
std::vector<LeaderboardEntry> PostgresStore::ReadBoard(PostgresConnection& db, const std::string& titleId,
                                                       const std::string& statistic, std::int64_t startPosition,
                                                       int count)
{
    // The page is cut from the board's index alone; only its rows meet the accounts.
    const auto rows =
        db.Run("SELECT r.player_id, a.display_name, r.value FROM ("
               "SELECT player_id, value, changed_at FROM statistics WHERE title_id = $1 AND name = $2 AND listed = 1 "
               "ORDER BY value DESC, changed_at ASC, player_id ASC LIMIT $3 OFFSET $4) AS r "
               "JOIN accounts AS a ON a.player_id = r.player_id "
               "ORDER BY r.value DESC, r.changed_at ASC, r.player_id ASC",
               {titleId, statistic, PostgresConnection::Value(count), PostgresConnection::Value(startPosition)});
    std::vector<LeaderboardEntry> entries;
    for (int row = 0; row < rows.Count(); ++row) {
        LeaderboardEntry entry;
        entry.playFabId = rows.Text(row, 0);
        // Text would turn a NULL name into an empty string, so the field is set only when a name
        // exists.
        if (!rows.IsNull(row, 1)) {
            entry.displayName = rows.Text(row, 1);
        }
        entry.statValue = static_cast<std::int32_t>(rows.Int(row, 2));
        // Counts over the whole board: row 3 of a page that starts at 20 is position 23.
        entry.position = startPosition + row;
        entries.push_back(std::move(entry));
    }
    return entries;
}

// Takes one token from the bucket of `key` and returns 0, or returns the whole seconds to wait, at
// least 1, when less than one token is left. Tokens return at perSecond up to `burst`, worked out
// from the time since the last refill at each call, so no timer is needed. perSecond must be above
// zero, because both waits below divide by it.
std::optional<int> PostgresStore::TakeAllowance(const std::string& key, double perSecond, double burst, TimePoint now)
{
    const std::int64_t nowMs = TimeText::UnixMillis(now);
    // The two false arguments at the end mean that a unique violation is not repeated and that the
    // commit is not reported to onCommit as a player's write.
    return Transaction(
        [&](PostgresConnection& db) -> std::optional<int> {
            // A bucket nobody has is full; the row is made first so the next read can lock it.
            db.Run("INSERT INTO login_allowances (key, tokens, refilled_at, full_at) VALUES ($1, $2, $3, $3) "
                   "ON CONFLICT (key) DO NOTHING",
                   {key, Decimal(burst), PostgresConnection::Value(nowMs)});
            const auto rows =
                db.Run("SELECT tokens, refilled_at FROM login_allowances WHERE key = $1 FOR UPDATE", {key});
            double tokens = ParseDecimal(rows.Text(0, 0));
            std::int64_t refilledAt = rows.Int(0, 1);
            // A clock that steps back refills nothing rather than draining the bucket.
            if (nowMs > refilledAt) {
                // At 0.5 tokens a second, 3000 ms add 1.5. The cap at `burst` keeps a long idle
                // time from saving up more than a full bucket.
                tokens = std::min(burst, tokens + static_cast<double>(nowMs - refilledAt) / 1000.0 * perSecond);
                refilledAt = nowMs;
            }
            int retryAfter = 0;
            if (tokens >= 1.0) {
                tokens -= 1.0;
            } else {
                // With 0.2 tokens at 0.5 a second the wait is 0.8 / 0.5 = 1.6, rounded up to 2 so
                // that a token is there when it ends. The minimum of 1 keeps a refusal apart from
                // 0, which means taken. A refusal removes nothing, so asking too early does not
                // lengthen the wait.
                retryAfter = std::max(1, static_cast<int>(std::ceil((1.0 - tokens) / perSecond)));
            }
            // The time at which the bucket is full again if left alone: with a burst of 5, 4
            // tokens left and 0.5 a second, it is 2000 ms after refilledAt. Storing it lets the
            // DELETE below find full buckets without knowing their rate or burst.
            const auto fullAt =
                refilledAt + static_cast<std::int64_t>(std::ceil((burst - tokens) / perSecond * 1000.0));
            db.Run("UPDATE login_allowances SET tokens = $2, refilled_at = $3, full_at = $4 WHERE key = $1",
                   {key, Decimal(tokens), PostgresConnection::Value(refilledAt), PostgresConnection::Value(fullAt)});
            // A full bucket is the same as none: a few of those go with every take.
            db.Run("DELETE FROM login_allowances WHERE key IN (SELECT key FROM login_allowances "
                   "WHERE full_at <= $1 AND key <> $2 LIMIT 8 FOR UPDATE SKIP LOCKED)",
                   {PostgresConnection::Value(nowMs), key});
            return retryAfter;
        },
        false, false);
}

// Takes the same path as other calls: it waits for a free connection, reconnects one that dropped
// and runs a statement. It can therefore block while all connections are lent, and it answers true
// again once the server is back. Exceptions other than PostgresError pass through.
bool PostgresStore::Reachable()
{
    try {
        PostgresPool::Lease db = pool_.Take();
        db->Run("SELECT 1");
        return true;
    } catch (const PostgresError&) {
        return false;
    }
}

// Hands each player to `visit` in player_id order, all read from one snapshot. `visit` runs while
// the connection is lent and the transaction is open, so calling this store from it needs a second
// connection in the pool. An exception from it ends the export. Sessions, allowances and the
// listed flag are not part of a record.
void PostgresStore::ExportPlayers(const std::function<void(const PlayerRecord&)>& visit)
{
    Snapshot([&](PostgresConnection& db) {
        // This result holds the rows of all accounts in memory at once, while statistics, user
        // data and links are fetched for one player at a time.
        const auto accounts = db.Run("SELECT player_id, title_id, login_kind, login_id, display_name, created_at, "
                                     "last_login_at, data_version FROM accounts ORDER BY player_id");
        for (int row = 0; row < accounts.Count(); ++row) {
            PlayerRecord player;
            player.playFabId = accounts.Text(row, 0);
            player.titleId = accounts.Text(row, 1);
            player.loginKind = accounts.Text(row, 2);
            player.loginId = accounts.Text(row, 3);
            if (!accounts.IsNull(row, 4)) {
                player.displayName = accounts.Text(row, 4);
            }
            player.createdAt = accounts.Text(row, 5);
            player.lastLoginAt = accounts.Text(row, 6);
            player.dataVersion = accounts.Int(row, 7);
            const auto statistics = db.Run("SELECT name, value, version, changed_at, updated_at FROM statistics "
                                           "WHERE player_id = $1 ORDER BY name",
                                           {player.playFabId});
            for (int s = 0; s < statistics.Count(); ++s) {
                player.statistics.push_back({statistics.Text(s, 0), static_cast<std::int32_t>(statistics.Int(s, 1)),
                                             statistics.Int(s, 2), statistics.Int(s, 3), statistics.Text(s, 4)});
            }
            const auto data =
                db.Run("SELECT key, value, permission, last_updated FROM user_data WHERE player_id = $1 ORDER BY key",
                       {player.playFabId});
            for (int d = 0; d < data.Count(); ++d) {
                player.userData.push_back({data.Text(d, 0), data.Text(d, 1), data.Text(d, 2), data.Text(d, 3)});
            }
            const auto links =
                db.Run("SELECT login_kind, login_id FROM linked_logins WHERE player_id = $1 ORDER BY login_kind",
                       {player.playFabId});
            for (int l = 0; l < links.Count(); ++l) {
                player.links.push_back({links.Text(l, 0), links.Text(l, 1)});
            }
            visit(player);
        }
        // Snapshot keeps the result in a variable, which cannot be void, so the lambda returns a
        // number that nobody reads.
        return 0;
    });
}

// Writes all players in one transaction, so a failure on one leaves the database as it was before
// the call.
void PostgresStore::ImportPlayers(const std::vector<PlayerRecord>& players)
{
    Transaction([&](PostgresConnection& db) {
        for (const PlayerRecord& player : players) {
            // Replaces the player instead of merging: the cascade also removes the old statistics,
            // user data, links and sessions, so a player who was logged in has to log in again.
            db.Run("DELETE FROM accounts WHERE player_id = $1", {player.playFabId});
            // Must come before the rows below, whose foreign keys need the account. A login id
            // that another account's row still holds breaks the unique key, and the whole import
            // is undone.
            db.Run("INSERT INTO accounts (player_id, title_id, login_kind, login_id, display_name, created_at, "
                   "last_login_at, data_version) VALUES ($1, $2, $3, $4, $5, $6, $7, $8)",
                   {player.playFabId, player.titleId, player.loginKind, player.loginId, player.displayName,
                    player.createdAt, player.lastLoginAt, PostgresConnection::Value(player.dataVersion)});
            for (const PlayerRecord::Statistic& statistic : player.statistics) {
                // The listed flag comes from the record, because the links are inserted only
                // further down and kHasLogin would not see them yet. The version and changed_at
                // are kept as exported, so ties on the boards stay in the same order.
                db.Run("INSERT INTO statistics (player_id, title_id, name, value, version, changed_at, updated_at, "
                       "listed) VALUES ($1, $2, $3, $4, $5, $6, $7, $8)",
                       {player.playFabId, player.titleId, statistic.name, PostgresConnection::Value(statistic.value),
                        PostgresConnection::Value(statistic.version), PostgresConnection::Value(statistic.changedAt),
                        statistic.updatedAt, PostgresConnection::Value(player.Playable() ? 1 : 0)});
            }
            for (const PlayerRecord::DataKey& data : player.userData) {
                db.Run("INSERT INTO user_data (player_id, key, value, permission, last_updated) "
                       "VALUES ($1, $2, $3, $4, $5)",
                       {player.playFabId, data.key, data.value, data.permission, data.lastUpdated});
            }
            for (const PlayerRecord::LinkedLogin& link : player.links) {
                // A link record carries only its kind and id; the title comes from the player it
                // belongs to.
                db.Run("INSERT INTO linked_logins (title_id, login_kind, login_id, player_id) VALUES ($1, $2, $3, $4)",
                       {player.titleId, link.kind, link.id, player.playFabId});
            }
        }
    });
}

} // namespace Backend
