#pragma once
// The tables of the SQLite store and the steps that bring an older file up to date. The schema's
// version is the file's user_version; a file written by a newer one is refused rather than guessed at.
#include <cstdint>

namespace Backend {

class SqliteDatabase;

class SqliteSchema {
public:
    // 3: each statistic carries whether its account is on the boards.
    static constexpr std::int64_t kVersion = 3;

    // Creates what is missing and migrates an older file, in one transaction. Throws SqliteError.
    static void BringUpToDate(SqliteDatabase& db);
};

} // namespace Backend
