#pragma once
// The players of every title in one SQLite file (WAL). Every value reaches SQL as a bound
// parameter. Writes from concurrent callers are committed together by one writer (group commit), each caller
// returning once the commit that holds its write is on disk; reads go to their own connection and
// see only what has committed. Throws SqliteError when the database fails.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "backend/BackendStore.h"

namespace Backend {

class SqliteCheckpointer;
class SqliteDatabase;
class SqliteGroupCommit;
struct SqliteStatements;

class SqliteStore final : public BackendStore {
public:
    // Opens or creates the database and brings its tables up to date. Refuses a file written by a
    // newer schema rather than guessing at it.
    explicit SqliteStore(const std::string& path, StoreSettings settings = {});
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    // Finds or (with `create`) creates the account, and records a session for `ticketDigest` that
    // ends at `expiresAt`; past `keepSessions` live sessions of the account, the oldest end. Nothing
    // when the account does not exist and `create` is false.
    std::optional<LoginOutcome> Login(const std::string& titleId, LoginKind kind, const std::string& loginId,
                                      bool create, const std::string& ticketDigest, TimePoint now, TimePoint expiresAt,
                                      std::size_t keepSessions = 8) override;

    LinkOutcome LinkLogin(const Session& session, LoginKind kind, const std::string& loginId, bool force) override;
    bool UnlinkLogin(const Session& session, LoginKind kind, const std::optional<std::string>& loginId) override;

    // An expired session is deleted as it is found.
    SessionLookup FindSession(const std::string& ticketDigest, TimePoint now) override;

    bool AccountExists(const std::string& titleId, const std::string& playFabId) override;

    // Writes all updates or none. When a named version is not the statistic's current one, answers
    // the index of the first such update and writes nothing.
    std::optional<std::size_t> UpdateStatistics(const Session& session, const std::vector<StatisticUpdate>& updates,
                                                TimePoint now) override;
    // All of the player's statistics by name, or only the `names` given (unknown names are skipped).
    std::vector<StatisticRecord> Statistics(const std::string& playFabId,
                                            const std::optional<std::vector<std::string>>& names) override;

    // Applies the change in one transaction and answers the player's new data version.
    std::uint32_t UpdateUserData(const std::string& playFabId, const UserDataChange& change, TimePoint now) override;
    UserDataSnapshot UserData(const std::string& playFabId, const std::optional<std::vector<std::string>>& keys,
                              bool publicOnly) override;
    void SetDisplayName(const std::string& playFabId, const std::string& displayName) override;

    // Highest value first; equal values in the order they were reached.
    std::vector<LeaderboardEntry> Leaderboard(const std::string& titleId, const std::string& statistic,
                                              std::int64_t startPosition, int count) override;
    std::vector<LeaderboardEntry> LeaderboardAround(const std::string& titleId, const std::string& statistic,
                                                    const std::string& playFabId, int count) override;

    // Whether the database answers a read.
    bool Reachable() override;

    void ExportPlayers(const std::function<void(const PlayerRecord&)>& visit) override;
    void ImportPlayers(const std::vector<PlayerRecord>& players) override;

    // Commits so far, and the writes they held.
    std::uint64_t Commits() const;
    std::uint64_t CommittedWrites() const;

private:
    // Runs `work` on the writer inside the next group commit; returns its result once committed.
    template <class Work>
    auto Write(Work&& work);

    std::optional<LoginOutcome> FindOrCreateAccount(const std::string& titleId, LoginKind kind,
                                                    const std::string& loginId, bool create, TimePoint now);
    std::string InsertAccount(const std::string& titleId, LoginKind kind, const std::string& loginId, TimePoint now);
    static std::vector<LeaderboardEntry> ReadBoard(SqliteStatements& sql, const std::string& titleId,
                                                   const std::string& statistic, std::int64_t startPosition, int count);

    // The writer's connection and statements, used only on the writer thread.
    std::unique_ptr<SqliteDatabase> db_;
    std::unique_ptr<SqliteStatements> sql_;
    // The readers' connection; an in-memory database has none and reads the writer's.
    std::unique_ptr<SqliteDatabase> readDb_;
    std::unique_ptr<SqliteStatements> ownReadSql_;
    SqliteStatements* readSql_ = nullptr;
    std::mutex readerMutex_;
    std::mutex connectionMutex_;
    std::mutex* readMutex_ = nullptr;
    std::unique_ptr<SqliteGroupCommit> writer_;
    // Copies the log back into the database file off the writer's path (file databases only).
    std::unique_ptr<SqliteCheckpointer> checkpointer_;
};

} // namespace Backend
