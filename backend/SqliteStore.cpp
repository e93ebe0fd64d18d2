/*
 * Implements the store on SQLite with separate paths for changes and reads. Changes after
 * construction are passed by Write to the group-commit writer and use sql_ on the main connection;
 * reads lock readMutex_ and use readSql_. For a file those reads have their own connection, while
 * an in-memory database shares one connection and one mutex between both paths. A read lock must
 * therefore be released before Write is called. Times are compared as Unix milliseconds, and the
 * ISO text is stored for display fields such as the last login.
 */
#include "backend/SqliteStore.h"

#include <algorithm>
#include <set>
#include <type_traits>

#include <sqlite3.h>

#include "engine/crypto/Crypto.h"
#include "backend/SqliteDatabase.h"
#include "backend/SqliteError.h"
#include "backend/SqliteCheckpointer.h"
#include "backend/SqlitePlayerCopy.h"
#include "backend/SqliteSchema.h"
#include "backend/SqliteStatement.h"
#include "backend/SqliteStatements.h"
#include "backend/SqliteGroupCommit.h"
#include "backend/SqliteLoginLinks.h"
#include "backend/SqliteTransaction.h"
#include "backend/TimeText.h"

namespace Backend {

namespace {

// Decides whether a second connection would reach the same data. SQLite gives an empty path a
// private temporary database, so it is treated like the in-memory names.
bool IsMemory(const std::string& path)
{
    return path.empty() || path == ":memory:" || path.starts_with("file::memory:");
}

// These strings are stored in login_kind and used to look accounts up, so changing one would cut
// existing accounts off from their logins. "none" must stay unused here, since it marks an account
// whose own login was unlinked.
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
// The total number of draws: the eighth collision in a row is thrown to the caller.
constexpr int kPlayerIdAttempts = 8;

} // namespace

SqliteStore::SqliteStore(const std::string& path, StoreSettings settings) : db_(std::make_unique<SqliteDatabase>(path))
{
    // These settings come before the schema step because SQLite can't switch to WAL, or turn
    // foreign key enforcement on, inside a transaction. Enforcement belongs to the connection and
    // is not stored in the file, which is why the reader's connection sets it again.
    db_->Execute("PRAGMA journal_mode = WAL");
    db_->Execute("PRAGMA synchronous = FULL");
    db_->Execute("PRAGMA foreign_keys = ON");
    SqliteSchema::BringUpToDate(*db_);
    // Prepared after the schema step, as the statements name tables and columns which that step
    // may have just created.
    sql_ = std::make_unique<SqliteStatements>(*db_);
    SqliteGroupCommit::Settings commit{settings.commitWindow, settings.maxWritesPerCommit, &connectionMutex_};
    if (IsMemory(path)) {
        // A second connection would open a second, empty database: reads share the writer's
        // connection and wait while a commit runs.
        readSql_ = sql_.get();
        readMutex_ = &connectionMutex_;
    } else {
        // Readers see only what has committed, and WAL lets them read while a commit runs.
        readDb_ = std::make_unique<SqliteDatabase>(path);
        readDb_->Execute("PRAGMA foreign_keys = ON");
        ownReadSql_ = std::make_unique<SqliteStatements>(*readDb_);
        readSql_ = ownReadSql_.get();
        readMutex_ = &readerMutex_;
        // Reads no longer touch the writer's connection, so commits need not hold the mutex that
        // guards it in the shared case.
        commit.connectionLock = nullptr;
        // The writer's own automatic checkpoint stays as a backstop for a log that grows past what
        // the checkpointer keeps up with.
        db_->Execute("PRAGMA wal_autocheckpoint = 20000");
        checkpointer_ = std::make_unique<SqliteCheckpointer>(path);
    }
    // The writer starts last, once the connection, its settings and the schema are ready for
    // queued work.
    writer_ = std::make_unique<SqliteGroupCommit>(*db_, commit, std::move(settings.onCommit));
}

SqliteStore::~SqliteStore()
{
    // The writer finishes what is queued before the connections close.
    writer_.reset();
    checkpointer_.reset();
}

// Runs the work through the writer and hands back its result. The lambdas capture the caller's
// locals by reference, so this depends on Run not returning before the work has finished. Work
// must not call Write again, and it should use sql_, not the readers' statements.
template <class Work>
auto SqliteStore::Write(Work&& work)
{
    using Result = decltype(work());
    if constexpr (std::is_void_v<Result>) {
        writer_->Run([&] { work(); });
    } else {
        // The optional lets a result type without a default constructor be filled in from inside
        // the job.
        std::optional<Result> result;
        writer_->Run([&] { result.emplace(work()); });
        return std::move(*result);
    }
}

bool SqliteStore::Reachable()
{
    try {
        std::lock_guard lock(*readMutex_);
        SqliteStatement::Use probe(readSql_->dataVersion);
        probe->Bind(1, "");
        // Whether a row matches is irrelevant; what counts is that the query runs without a
        // SqliteError. For a file this tests the readers' connection, not the writer's.
        probe->Step();
        return true;
    } catch (const SqliteError&) {
        return false;
    }
}

std::uint64_t SqliteStore::Commits() const { return writer_->Commits(); }

std::uint64_t SqliteStore::CommittedWrites() const { return writer_->CommittedJobs(); }

// Purging, finding or creating the account, adding the session and trimming the old ones form one
// job, so no other write comes between them. An unknown login with `create` false gives nullopt
// and adds no session, though the purge has already run.
std::optional<LoginOutcome> SqliteStore::Login(const std::string& titleId, LoginKind kind, const std::string& loginId,
                                               bool create, const std::string& ticketDigest, TimePoint now,
                                               TimePoint expiresAt, std::size_t keepSessions)
{
    return Write([&]() -> std::optional<LoginOutcome> {
        {
            SqliteStatement::Use purge(sql_->purgeSessions);
            purge->Bind(1, TimeText::UnixMillis(now)).Run();
        }
        std::optional<LoginOutcome> outcome = FindOrCreateAccount(titleId, kind, loginId, create, now);
        if (!outcome) {
            return std::nullopt;
        }
        {
            SqliteStatement::Use insert(sql_->insertSession);
            insert->Bind(1, ticketDigest)
                .Bind(2, outcome->playFabId)
                .Bind(3, TimeText::UnixMillis(now))
                .Bind(4, TimeText::UnixMillis(expiresAt))
                .Run();
        }
        {
            SqliteStatement::Use trim(sql_->trimSessions);
            // The new ticket is spared by name and doesn't use up the limit, so one less than
            // keepSessions is passed: 3 keeps the new session and the two newest others. A value
            // of 0 is raised to 1 first, which avoids wrapping below zero and keeps just the new
            // session.
            trim->Bind(1, outcome->playFabId)
                .Bind(2, ticketDigest)
                .Bind(3, static_cast<std::int64_t>(std::max<std::size_t>(1, keepSessions) - 1))
                .Run();
        }
        return outcome;
    });
}

// Must run inside a Write job, as it uses the writer's statements. For a known account the outcome
// carries the last login as it was before this one; for a new account it carries the current time.
std::optional<LoginOutcome> SqliteStore::FindOrCreateAccount(const std::string& titleId, LoginKind kind,
                                                             const std::string& loginId, bool create, TimePoint now)
{
    const std::string nowText = TimeText::Iso8601(now);
    std::optional<LoginOutcome> found;
    {
        // The row is copied out and the query reset before the update below changes the same
        // table.
        SqliteStatement::Use find(sql_->findAccount);
        find->Bind(1, titleId).Bind(2, KindName(kind)).Bind(3, loginId);
        if (find->Step()) {
            found = LoginOutcome{find->Text(0), false, find->Text(1)};
        }
    }
    if (found) {
        SqliteStatement::Use touch(sql_->touchAccount);
        touch->Bind(1, found->playFabId).Bind(2, nowText).Run();
        return found;
    }
    if (!create) {
        return std::nullopt;
    }
    return LoginOutcome{InsertAccount(titleId, kind, loginId, now), true, nowText};
}

std::string SqliteStore::InsertAccount(const std::string& titleId, LoginKind kind, const std::string& loginId,
                                       TimePoint now)
{
    // A failed insert undoes just that statement, so the surrounding transaction can go on to
    // another draw. A login id that is already taken breaks a different constraint, which a new
    // player id can't cure, so that error is passed on at once.
    for (int attempt = 1;; ++attempt) {
        const std::string playFabId = Engine::Crypto::RandomHex(kPlayerIdBytes, Engine::Crypto::HexCase::Upper);
        try {
            SqliteStatement::Use insert(sql_->insertAccount);
            insert->Bind(1, playFabId)
                .Bind(2, titleId)
                .Bind(3, KindName(kind))
                .Bind(4, loginId)
                .Bind(5, TimeText::Iso8601(now))
                .Run();
            return playFabId;
        } catch (const SqliteError& error) {
            // Two accounts drawing the same 64-bit id is rare enough that a fresh draw settles it.
            if (error.ResultCode() != SQLITE_CONSTRAINT_PRIMARYKEY || attempt == kPlayerIdAttempts) {
                throw;
            }
        }
    }
}

LinkOutcome SqliteStore::LinkLogin(const Session& session, LoginKind kind, const std::string& loginId, bool force)
{
    return Write([&] { return SqliteLoginLinks::Link(*db_, session, KindName(kind), loginId, force); });
}

bool SqliteStore::UnlinkLogin(const Session& session, LoginKind kind, const std::optional<std::string>& loginId)
{
    return Write([&] { return SqliteLoginLinks::Unlink(*db_, session, KindName(kind), loginId); });
}

// An unknown ticket returns the lookup in its default state. An expired one is reported as Expired
// and deleted, so a later lookup of the same ticket finds nothing and gives the default state.
SessionLookup SqliteStore::FindSession(const std::string& ticketDigest, TimePoint now)
{
    SessionLookup lookup;
    std::int64_t expiresAt = 0;
    {
        // The scope ends the lock before the delete below. With an in-memory database the writer
        // needs this same mutex, so holding it across Write would leave the two waiting for each
        // other.
        std::lock_guard lock(*readMutex_);
        SqliteStatement::Use find(readSql_->findSession);
        find->Bind(1, ticketDigest);
        if (!find->Step()) {
            return lookup;
        }
        lookup.session = Session{find->Text(0), find->Text(1)};
        expiresAt = find->Int(2);
    }
    // Expiry is inclusive, as in the purge: a session that expires at 5000 is still valid at 4999
    // and over at 5000.
    if (TimeText::UnixMillis(now) >= expiresAt) {
        Write([&] {
            SqliteStatement::Use remove(sql_->deleteSession);
            remove->Bind(1, ticketDigest).Run();
        });
        lookup.state = SessionState::Expired;
        // The account was already filled in from the row, so it is cleared to keep callers from
        // using it with an expired ticket.
        lookup.session = {};
        return lookup;
    }
    lookup.state = SessionState::Valid;
    return lookup;
}

bool SqliteStore::AccountExists(const std::string& titleId, const std::string& playFabId)
{
    std::lock_guard lock(*readMutex_);
    SqliteStatements& sql = *readSql_;
    SqliteStatement::Use find(sql.accountExists);
    // The query takes the player id first and the title second, the reverse of this method's
    // parameters. A player id under another title counts as not existing.
    find->Bind(1, playFabId).Bind(2, titleId);
    return find->Step();
}

// Returns the index of the first update whose expected version doesn't match, or nullopt when
// everything was written. All versions are checked before the first write, so a mismatch changes
// nothing: if the second update expects version 2 and the row holds 1, the result is 1 and the
// first update isn't stored either.
std::optional<std::size_t> SqliteStore::UpdateStatistics(const Session& session,
                                                         const std::vector<StatisticUpdate>& updates, TimePoint now)
{
    return Write([&]() -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < updates.size(); ++i) {
            if (!updates[i].version) {
                continue;
            }
            SqliteStatement::Use read(sql_->statisticVersion);
            read->Bind(1, session.playFabId).Bind(2, updates[i].name);
            // A statistic the player doesn't have yet counts as version 0, the same version a new
            // row is given.
            const std::int64_t current = read->Step() ? read->Int(0) : 0;
            if (*updates[i].version != current) {
                return i;
            }
        }
        const std::string nowText = TimeText::Iso8601(now);
        // A session the account still holds after its last login went writes off the boards.
        std::int64_t listed = 1;
        {
            SqliteStatement::Use read(sql_->hasLogin);
            read->Bind(1, session.playFabId);
            listed = read->Step() ? read->Int(0) : 1;
        }
        for (const StatisticUpdate& update : updates) {
            // The listed value matters for new rows only, because the upsert leaves the flag of an
            // existing row untouched. If a name occurs twice in the list, the later value stands.
            SqliteStatement::Use write(sql_->upsertStatistic);
            write->Bind(1, session.playFabId)
                .Bind(2, session.titleId)
                .Bind(3, update.name)
                .Bind(4, std::int64_t{update.value})
                .Bind(5, TimeText::UnixMillis(now))
                .Bind(6, nowText)
                .Bind(7, listed)
                .Run();
        }
        return std::nullopt;
    });
}

// Without a list of names, the player's statistics come back sorted by name. With one, they follow
// the order in which names first appear; names the player lacks are left out, and an empty list
// gives an empty result.
std::vector<StatisticRecord> SqliteStore::Statistics(const std::string& playFabId,
                                                     const std::optional<std::vector<std::string>>& names)
{
    std::lock_guard lock(*readMutex_);
    SqliteStatements& sql = *readSql_;
    std::vector<StatisticRecord> records;
    // Doesn't reset the statement itself; the Use held by each caller does that.
    auto readRows = [&](SqliteStatement& statement) {
        while (statement.Step()) {
            records.push_back(StatisticRecord{statement.Text(0), static_cast<std::int32_t>(statement.Int(1)),
                                              static_cast<std::uint32_t>(statement.Int(2))});
        }
    };
    if (!names) {
        SqliteStatement::Use all(sql.allStatistics);
        all->Bind(1, playFabId);
        readRows(*all);
        return records;
    }
    std::set<std::string> seen;
    for (const std::string& name : *names) {
        // A repeated name would otherwise add the same record twice, since the results go into a
        // vector.
        if (!seen.insert(name).second) {
            continue;
        }
        SqliteStatement::Use one(sql.oneStatistic);
        one->Bind(1, playFabId).Bind(2, name);
        readRows(*one);
    }
    return records;
}

// Returns the account's data version after the change. The version rises by one per call, however
// many keys are touched: setting three keys at version 4 gives 5.
std::uint32_t SqliteStore::UpdateUserData(const std::string& playFabId, const UserDataChange& change, TimePoint now)
{
    return Write([&]() -> std::uint32_t {
        const std::string nowText = TimeText::Iso8601(now);
        // An entry without a value deletes its key. Removals from keysToRemove come afterwards, so
        // a key named in both places ends up deleted.
        for (const auto& [key, value] : change.data) {
            if (value) {
                SqliteStatement::Use write(sql_->upsertUserData);
                write->Bind(1, playFabId)
                    .Bind(2, key)
                    .Bind(3, *value)
                    .Bind(4, change.permission)
                    .Bind(5, nowText)
                    .Run();
            } else {
                SqliteStatement::Use remove(sql_->deleteUserData);
                remove->Bind(1, playFabId).Bind(2, key).Run();
            }
        }
        for (const std::string& key : change.keysToRemove) {
            SqliteStatement::Use remove(sql_->deleteUserData);
            remove->Bind(1, playFabId).Bind(2, key).Run();
        }
        std::int64_t version = 0;
        {
            const bool changesSomething = !change.data.empty() || !change.keysToRemove.empty();
            // An empty change just reads the current version. Removing a key that isn't there
            // still counts as a change and raises it.
            SqliteStatement::Use read(changesSomething ? sql_->bumpDataVersion : sql_->dataVersion);
            read->Bind(1, playFabId);
            // One step is enough for the update as well, because SQLite finishes the changes
            // before it returns the first RETURNING row. If the account doesn't exist there is no
            // row, and the version stays 0.
            if (read->Step()) {
                version = read->Int(0);
            }
        }
        return static_cast<std::uint32_t>(version);
    });
}

// An unknown player id matches no row and is not reported.
void SqliteStore::SetDisplayName(const std::string& playFabId, const std::string& displayName)
{
    Write([&] {
        SqliteStatement::Use write(sql_->setDisplayName);
        write->Bind(1, playFabId).Bind(2, displayName).Run();
    });
}

// With `publicOnly`, private keys are left out just as missing ones are, so a caller can't tell
// the two apart. The data version is still that of the whole account and also moves when a private
// key changes.
UserDataSnapshot SqliteStore::UserData(const std::string& playFabId,
                                       const std::optional<std::vector<std::string>>& keys, bool publicOnly)
{
    std::lock_guard lock(*readMutex_);
    SqliteStatements& sql = *readSql_;
    UserDataSnapshot snapshot;
    {
        SqliteStatement::Use read(sql.dataVersion);
        read->Bind(1, playFabId);
        if (read->Step()) {
            snapshot.dataVersion = static_cast<std::uint32_t>(read->Int(0));
        }
    }
    auto readRows = [&](SqliteStatement& statement) {
        while (statement.Step()) {
            // The query returns permission before last_updated, while the record takes them the
            // other way round, hence 3 before 2. Results are stored by key, so asking for a key
            // twice gives one entry.
            snapshot.data[statement.Text(0)] = UserDataRecord{statement.Text(1), statement.Text(3), statement.Text(2)};
        }
    };
    const std::int64_t onlyPublic = publicOnly ? 1 : 0;
    if (!keys) {
        SqliteStatement::Use all(sql.allUserData);
        all->Bind(1, playFabId).Bind(2, onlyPublic);
        readRows(*all);
        return snapshot;
    }
    for (const std::string& key : *keys) {
        SqliteStatement::Use one(sql.oneUserData);
        one->Bind(1, playFabId).Bind(2, key).Bind(3, onlyPublic);
        readRows(*one);
    }
    return snapshot;
}

std::vector<LeaderboardEntry> SqliteStore::Leaderboard(const std::string& titleId, const std::string& statistic,
                                                       std::int64_t startPosition, int count)
{
    std::lock_guard lock(*readMutex_);
    SqliteStatements& sql = *readSql_;
    return ReadBoard(sql, titleId, statistic, startPosition, count);
}

// Returns up to `count` neighbouring entries with the player near the middle, shifted at either
// end of the board so the window stays as full as possible.
std::vector<LeaderboardEntry> SqliteStore::LeaderboardAround(const std::string& titleId, const std::string& statistic,
                                                             const std::string& playFabId, int count)
{
    std::lock_guard lock(*readMutex_);
    SqliteStatements& sql = *readSql_;
    if (count <= 0) {
        return {};
    }
    std::int64_t total = 0;
    {
        SqliteStatement::Use size(sql.boardSize);
        size->Bind(1, titleId).Bind(2, statistic);
        if (size->Step()) {
            total = size->Int(0);
        }
    }
    // A player without a value stands below everyone: the window is the bottom of the board.
    std::int64_t rank = total;
    {
        SqliteStatement::Use entry(sql.playerEntry);
        entry->Bind(1, playFabId).Bind(2, statistic).Bind(3, titleId);
        if (entry->Step()) {
            const std::int64_t value = entry->Int(0);
            const std::int64_t changedAt = entry->Int(1);
            SqliteStatement::Use ahead(sql.entriesAhead);
            ahead->Bind(1, titleId).Bind(2, statistic).Bind(3, value).Bind(4, changedAt).Bind(5, playFabId);
            // The number of entries ahead is the player's position counted from 0, so the leader
            // gets 0. This agrees with what ReadBoard returns only while both queries order ties
            // alike.
            rank = ahead->Step() ? ahead->Int(0) : 0;
        }
    }
    // With 100 entries and a count of 10, rank 50 starts at 45. Rank 98 gives 93 and is pulled
    // back to 90, which shows 90 to 99. A player without a value has rank 100 and gets the same
    // window.
    std::int64_t start = rank - count / 2;
    start = std::min(start, total - count);
    // This limit has to come last: on a board of 5 with a count of 10, the line above yields -5,
    // which becomes 0 here.
    start = std::max<std::int64_t>(start, 0);
    return ReadBoard(sql, titleId, statistic, start, count);
}

// Takes no lock itself; the caller must hold readMutex_ while it runs.
std::vector<LeaderboardEntry> SqliteStore::ReadBoard(SqliteStatements& sql, const std::string& titleId,
                                                     const std::string& statistic, std::int64_t startPosition,
                                                     int count)
{
    std::vector<LeaderboardEntry> entries;
    // SQLite reads a negative LIMIT as no limit, so without this test a count of -1 would return
    // the whole rest of the board.
    if (count <= 0) {
        return entries;
    }
    SqliteStatement::Use board(sql.board);
    board->Bind(1, titleId).Bind(2, statistic).Bind(3, std::int64_t{count}).Bind(4, startPosition);
    while (board->Step()) {
        LeaderboardEntry entry;
        entry.playFabId = board->Text(0);
        if (!board->IsNull(1)) {
            entry.displayName = board->Text(1);
        }
        entry.statValue = static_cast<std::int32_t>(board->Int(2));
        // Positions count from 0 across the whole board: starting at 20, the third row read gets
        // 22. The size is taken before the entry is added.
        entry.position = startPosition + static_cast<std::int64_t>(entries.size());
        entries.push_back(std::move(entry));
    }
    return entries;
}

// The lock is held for the entire export, so other reads wait until it ends. The visitor must not
// call this store's read methods, which would try to take the same mutex again.
void SqliteStore::ExportPlayers(const std::function<void(const PlayerRecord&)>& visit)
{
    std::lock_guard lock(*readMutex_);
    SqlitePlayerCopy::Export(readDb_ ? *readDb_ : *db_, visit);
}

// The whole batch is a single job for the writer, so other writes wait behind a large import.
void SqliteStore::ImportPlayers(const std::vector<PlayerRecord>& players)
{
    Write([&] { SqlitePlayerCopy::Import(*db_, players); });
}

} // namespace Backend
