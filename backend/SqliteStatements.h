#pragma once
// The SQLite store's prepared statements on one connection (the writer's, or the readers'),
// prepared once when the connection opens. Each is used through SqliteStatement::Use, so it is
// reset after every use.
#include "backend/SqliteStatement.h"

namespace Backend {

class SqliteDatabase;

struct SqliteStatements {
    explicit SqliteStatements(SqliteDatabase& db);

    SqliteStatement purgeSessions;
    SqliteStatement findAccount;
    SqliteStatement touchAccount;
    SqliteStatement insertAccount;
    SqliteStatement insertSession;
    SqliteStatement trimSessions;
    SqliteStatement findSession;
    SqliteStatement deleteSession;
    SqliteStatement accountExists;
    SqliteStatement statisticVersion;
    SqliteStatement upsertStatistic;
    SqliteStatement allStatistics;
    SqliteStatement oneStatistic;
    SqliteStatement upsertUserData;
    SqliteStatement deleteUserData;
    SqliteStatement bumpDataVersion;
    SqliteStatement dataVersion;
    SqliteStatement allUserData;
    SqliteStatement oneUserData;
    SqliteStatement setDisplayName;
    SqliteStatement board;
    SqliteStatement boardSize;
    SqliteStatement playerEntry;
    SqliteStatement entriesAhead;
    SqliteStatement hasLogin;
};

} // namespace Backend
