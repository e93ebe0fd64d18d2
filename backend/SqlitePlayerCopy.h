#pragma once
// Every player of a SQLite store as records, and records back into it: what `kickbackend migrate`
// moves between stores (accounts with their login ids, statistics, user data; no sessions).
#include <functional>
#include <vector>

#include "backend/BackendRecords.h"

namespace Backend {

class SqliteDatabase;

class SqlitePlayerCopy {
public:
    // Visits every player of one moment of the database (one read transaction), by player id.
    static void Export(SqliteDatabase& db, const std::function<void(const PlayerRecord&)>& visit);
    // Replaces each player's account and rows with the record's. Runs inside the caller's transaction.
    static void Import(SqliteDatabase& db, const std::vector<PlayerRecord>& players);
};

} // namespace Backend
