#pragma once
// The plain records the store reads and writes.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Backend {

// How a player logged in; one account per title, kind and identifier.
enum class LoginKind { Custom, Android, Ios };

// What linking a login id to an account did. An account holds at most one id of each kind, and an
// id belongs to at most one account.
enum class LinkOutcome {
    Linked,
    // The account already holds another id of that kind.
    AccountAlreadyLinked,
    // The id belongs to another account and the link was not forced.
    LinkedAccountAlreadyClaimed,
};

struct LoginOutcome {
    std::string playFabId;
    bool newlyCreated = false;
    // The previous login's time; the account's creation time on its first login.
    std::string lastLoginTime;
};

struct Session {
    std::string playFabId;
    std::string titleId;
};

enum class SessionState { Missing, Expired, Valid };

struct SessionLookup {
    SessionState state = SessionState::Missing;
    Session session;
};

struct StatisticUpdate {
    std::string name;
    std::int32_t value = 0;
    // The version the client read; absent when it did not say.
    std::optional<std::int64_t> version;
};

struct StatisticRecord {
    std::string name;
    std::int32_t value = 0;
    std::uint32_t version = 0;
};

struct UserDataChange {
    // A value of nullopt deletes the key.
    std::map<std::string, std::optional<std::string>> data;
    std::vector<std::string> keysToRemove;
    std::string permission = "Private";
};

struct UserDataRecord {
    std::string value;
    std::string lastUpdated;
    std::string permission;
};

struct UserDataSnapshot {
    std::map<std::string, UserDataRecord> data;
    std::uint32_t dataVersion = 0;
};

struct LeaderboardEntry {
    std::string playFabId;
    std::optional<std::string> displayName;
    std::int32_t statValue = 0;
    std::int64_t position = 0;
};

} // namespace Backend

namespace Backend {

// One player whole, as a migration copies it from one store to another.
struct PlayerRecord {
    struct Statistic {
        std::string name;
        std::int32_t value = 0;
        std::int64_t version = 0;
        // When the value last changed (Unix milliseconds): ties on a board go to whoever got there first.
        std::int64_t changedAt = 0;
        std::string updatedAt;

        bool operator==(const Statistic&) const = default;
    };
    struct DataKey {
        std::string key;
        std::string value;
        std::string permission;
        std::string lastUpdated;

        bool operator==(const DataKey&) const = default;
    };

    std::string playFabId;
    std::string titleId;
    std::string loginKind;
    std::string loginId;
    std::optional<std::string> displayName;
    std::string createdAt;
    std::string lastLoginAt;
    std::int64_t dataVersion = 0;
    std::vector<Statistic> statistics;
    std::vector<DataKey> userData;
    // Login ids linked after the account was made ("custom", "android", "ios"), by kind.
    struct LinkedLogin {
        std::string kind;
        std::string id;

        bool operator==(const LinkedLogin&) const = default;
    };
    std::vector<LinkedLogin> links;

    // Some login still reaches the account (its own id, or a linked one); only then is it on the boards.
    bool Playable() const { return loginKind != "none" || !links.empty(); }

    bool operator==(const PlayerRecord&) const = default;
};

} // namespace Backend
