#pragma once
// Where the players of every title live: accounts, session tickets (their digests only),
// statistics, user data. The calls see only this; `Open` picks the database from its location
// (a SQLite file, "sqlite:FILE", or a "postgresql://" connection URL). Thread-safe: the call
// workers use one store concurrently. Every method throws StoreError when the database fails.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/BackendRecords.h"

namespace Backend {

struct StoreSettings {
    // How long the writer waits for more writes before it commits fewer than the most it takes. 0
    // commits what has queued at once; writes that arrive during a commit go in the next.
    std::chrono::microseconds commitWindow{0};
    std::size_t maxWritesPerCommit = 256;
    // Told after each commit how many writes it held and how long it took.
    std::function<void(std::size_t writes, std::chrono::nanoseconds took)> onCommit;
    // Connections a store that talks to a server keeps open; about one per call worker.
    int connections = 8;
};

class BackendStore {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // Opens (and brings up to date) the store `location` names: "postgresql://..." or
    // "postgres://..." a PostgreSQL database, "sqlite:FILE" or a plain path a SQLite file.
    static std::unique_ptr<BackendStore> Open(const std::string& location, StoreSettings settings = {});
    // Whether `location` names a PostgreSQL database.
    static bool IsPostgresLocation(const std::string& location);
    // `location` fit for a log line: a connection URL loses its user, password and parameters.
    static std::string Describe(const std::string& location);
    // The file of a SQLite location ("sqlite:FILE" or FILE); nothing for PostgreSQL or in memory.
    static std::optional<std::string> SqliteFile(const std::string& location);

    virtual ~BackendStore() = default;

    // Finds or (with `create`) creates the account, and records a session for `ticketDigest` that
    // ends at `expiresAt`; past `keepSessions` live sessions of the account, the oldest end. Nothing
    // when the account does not exist and `create` is false.
    virtual std::optional<LoginOutcome> Login(const std::string& titleId, LoginKind kind, const std::string& loginId,
                                              bool create, const std::string& ticketDigest, TimePoint now,
                                              TimePoint expiresAt, std::size_t keepSessions = 8) = 0;

    // Links `loginId` of `kind` to the session's account; `force` first takes it from the account
    // that holds it. Linking an id the account already holds changes nothing and is Linked.
    virtual LinkOutcome LinkLogin(const Session& session, LoginKind kind, const std::string& loginId, bool force) = 0;
    // Removes the account's id of `kind` (only when it is `loginId`, when that is given), so no
    // login finds the account by it any more; its sessions go on. False when there was none.
    virtual bool UnlinkLogin(const Session& session, LoginKind kind, const std::optional<std::string>& loginId) = 0;

    // An expired session is deleted as it is found.
    virtual SessionLookup FindSession(const std::string& ticketDigest, TimePoint now) = 0;

    virtual bool AccountExists(const std::string& titleId, const std::string& playFabId) = 0;

    // Writes all updates or none. When a named version is not the statistic's current one, answers
    // the index of the first such update and writes nothing.
    virtual std::optional<std::size_t> UpdateStatistics(const Session& session,
                                                        const std::vector<StatisticUpdate>& updates, TimePoint now) = 0;
    // All of the player's statistics by name, or only the `names` given (unknown names are skipped).
    virtual std::vector<StatisticRecord> Statistics(const std::string& playFabId,
                                                    const std::optional<std::vector<std::string>>& names) = 0;

    // Applies the change in one transaction and answers the player's new data version.
    virtual std::uint32_t UpdateUserData(const std::string& playFabId, const UserDataChange& change, TimePoint now) = 0;
    virtual UserDataSnapshot UserData(const std::string& playFabId, const std::optional<std::vector<std::string>>& keys,
                                      bool publicOnly) = 0;

    // The name the player's rows on the boards carry.
    virtual void SetDisplayName(const std::string& playFabId, const std::string& displayName) = 0;

    // Highest value first; equal values in the order they were reached.
    virtual std::vector<LeaderboardEntry> Leaderboard(const std::string& titleId, const std::string& statistic,
                                                      std::int64_t startPosition, int count) = 0;
    virtual std::vector<LeaderboardEntry> LeaderboardAround(const std::string& titleId, const std::string& statistic,
                                                            const std::string& playFabId, int count) = 0;

    // Takes one token from the bucket `key` (it starts with `burst`, refills at `perSecond`): 0
    // when one was there, else the whole seconds until one is back. A store several nodes share
    // keeps the buckets so every node counts the same; nothing means the node counts for itself.
    virtual std::optional<int> TakeAllowance(const std::string& key, double perSecond, double burst, TimePoint now);

    // Whether the database answers a read.
    virtual bool Reachable() = 0;

    // Every player whole, in player id order.
    virtual void ExportPlayers(const std::function<void(const PlayerRecord&)>& visit) = 0;
    // Writes the players in one transaction, replacing whatever the store held under their ids.
    virtual void ImportPlayers(const std::vector<PlayerRecord>& players) = 0;
};

} // namespace Backend
