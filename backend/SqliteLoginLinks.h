#pragma once
// The login ids of a SQLite store's accounts: an account holds at most one of each kind ("custom",
// "android", "ios") and an id belongs to at most one account. The first id stays in the account's
// own row until it is unlinked; later ones are rows of linked_logins. Every change also sets
// whether the account stands on the boards (only while some login reaches it). Each call runs
// inside the caller's write.
#include <optional>
#include <string>

#include "backend/BackendRecords.h"

namespace Backend {

class SqliteDatabase;

class SqliteLoginLinks {
public:
    // Links `loginId` of `kind` to the session's account; with `force`, taking it from its holder.
    static LinkOutcome Link(SqliteDatabase& db, const Session& session, const char* kind, const std::string& loginId,
                            bool force);
    // Unlinks the account's id of `kind` (only `loginId` when given); false when it holds none (or another).
    static bool Unlink(SqliteDatabase& db, const Session& session, const char* kind,
                       const std::optional<std::string>& loginId);
};

} // namespace Backend
