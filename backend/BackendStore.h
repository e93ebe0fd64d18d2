#pragma once
// The players of every title in one SQLite file (WAL): accounts, session tickets (their digests
// only), statistics, user data. Every value reaches SQL as a bound parameter. Thread-safe: one
// connection, one call at a time. Throws SqliteError when the database fails.
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "backend/BackendRecords.h"

namespace Backend {

class SqliteDatabase;

class BackendStore {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // Opens or creates the database and brings its tables up to date. Refuses a file written by a
    // newer schema rather than guessing at it.
    explicit BackendStore(const std::string& path);
    ~BackendStore();
    BackendStore(const BackendStore&) = delete;
    BackendStore& operator=(const BackendStore&) = delete;

    // Finds or (with `create`) creates the account, and records a session for `ticketDigest` that
    // ends at `expiresAt`; past `keepSessions` live sessions of the account, the oldest end. Nothing
    // when the account does not exist and `create` is false.
    std::optional<LoginOutcome> Login(const std::string& titleId, LoginKind kind, const std::string& loginId,
                                      bool create, const std::string& ticketDigest, TimePoint now,
                                      TimePoint expiresAt, std::size_t keepSessions = 8);

    // An expired session is deleted as it is found.
    SessionLookup FindSession(const std::string& ticketDigest, TimePoint now);

    bool AccountExists(const std::string& titleId, const std::string& playFabId);

    // Writes all updates or none. When a named version is not the statistic's current one, answers
    // the index of the first such update and writes nothing.
    std::optional<std::size_t> UpdateStatistics(const Session& session, const std::vector<StatisticUpdate>& updates,
                                                TimePoint now);
    // All of the player's statistics by name, or only the `names` given (unknown names are skipped).
    std::vector<StatisticRecord> Statistics(const std::string& playFabId,
                                            const std::optional<std::vector<std::string>>& names);

    // Applies the change in one transaction and answers the player's new data version.
    std::uint32_t UpdateUserData(const std::string& playFabId, const UserDataChange& change, TimePoint now);
    UserDataSnapshot UserData(const std::string& playFabId, const std::optional<std::vector<std::string>>& keys,
                              bool publicOnly);

    // Highest value first; equal values in the order they were reached.
    std::vector<LeaderboardEntry> Leaderboard(const std::string& titleId, const std::string& statistic,
                                              std::int64_t startPosition, int count);
    std::vector<LeaderboardEntry> LeaderboardAround(const std::string& titleId, const std::string& statistic,
                                                    const std::string& playFabId, int count);

private:
    struct Statements;

    void CreateSchema();
    std::optional<LoginOutcome> FindOrCreateAccount(const std::string& titleId, LoginKind kind,
                                                    const std::string& loginId, bool create, TimePoint now);
    std::string InsertAccount(const std::string& titleId, LoginKind kind, const std::string& loginId,
                              TimePoint now);
    std::vector<LeaderboardEntry> ReadBoard(const std::string& titleId, const std::string& statistic,
                                            std::int64_t startPosition, int count);

    std::mutex mutex_;
    std::unique_ptr<SqliteDatabase> db_;
    std::unique_ptr<Statements> sql_;
};

} // namespace Backend
