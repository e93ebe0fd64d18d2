#pragma once
// The players of every title in one PostgreSQL database, shared by any number of service nodes:
// everything a call needs (accounts, session digests, statistics, user data) is in the database,
// so any node answers any call and a node's restart ends no session. Writes run as transactions
// that lock the rows they read before they change them (read committed, so concurrent players
// never fail each other), run again when the database reports a serialization failure (SQLSTATE
// 40001, as distributed databases do) or a deadlock, and are answered once committed. The SQL keeps to what the
// Postgres-compatible distributed databases also run: no advisory locks, no notifications, no sequences. Boards are
// read in the order of one index (title, statistic, value, time reached, player). Thread-safe.
#include <string>

#include "backend/BackendStore.h"
#include "backend/PostgresPool.h"

namespace Backend {

class PostgresStore final : public BackendStore {
public:
    // Connects `settings.connections` times to `url` and brings the tables up to date (several
    // nodes may start at once). Refuses a database written by a newer schema.
    PostgresStore(const std::string& url, StoreSettings settings = {});

    std::optional<LoginOutcome> Login(const std::string& titleId, LoginKind kind, const std::string& loginId,
                                      bool create, const std::string& ticketDigest, TimePoint now, TimePoint expiresAt,
                                      std::size_t keepSessions = 8) override;
    LinkOutcome LinkLogin(const Session& session, LoginKind kind, const std::string& loginId, bool force) override;
    bool UnlinkLogin(const Session& session, LoginKind kind, const std::optional<std::string>& loginId) override;

    SessionLookup FindSession(const std::string& ticketDigest, TimePoint now) override;
    bool AccountExists(const std::string& titleId, const std::string& playFabId) override;
    std::optional<std::size_t> UpdateStatistics(const Session& session, const std::vector<StatisticUpdate>& updates,
                                                TimePoint now) override;
    std::vector<StatisticRecord> Statistics(const std::string& playFabId,
                                            const std::optional<std::vector<std::string>>& names) override;
    std::uint32_t UpdateUserData(const std::string& playFabId, const UserDataChange& change, TimePoint now) override;
    UserDataSnapshot UserData(const std::string& playFabId, const std::optional<std::vector<std::string>>& keys,
                              bool publicOnly) override;
    void SetDisplayName(const std::string& playFabId, const std::string& displayName) override;
    std::vector<LeaderboardEntry> Leaderboard(const std::string& titleId, const std::string& statistic,
                                              std::int64_t startPosition, int count) override;
    std::vector<LeaderboardEntry> LeaderboardAround(const std::string& titleId, const std::string& statistic,
                                                    const std::string& playFabId, int count) override;
    std::optional<int> TakeAllowance(const std::string& key, double perSecond, double burst, TimePoint now) override;
    bool Reachable() override;
    void ExportPlayers(const std::function<void(const PlayerRecord&)>& visit) override;
    void ImportPlayers(const std::vector<PlayerRecord>& players) override;

private:
    // Runs `work` in a transaction, again (a bounded number of times) while the
    // database answers a serialization failure or, with `againOnUniqueViolation`, a key taken by
    // a concurrent transaction; answers once committed. A `playerWrite` is told to onCommit.
    template <class Work>
    auto Transaction(Work&& work, bool againOnUniqueViolation = false, bool playerWrite = true);
    // Runs `work` in a read-only transaction that sees one moment of the database.
    template <class Work>
    auto Snapshot(Work&& work);

    void CreateSchema();
    static std::vector<LeaderboardEntry> ReadBoard(PostgresConnection& db, const std::string& titleId,
                                                   const std::string& statistic, std::int64_t startPosition, int count);

    StoreSettings settings_;
    PostgresPool pool_;
};

} // namespace Backend
