#pragma once
// One open SQLite connection (RAII). Not thread-safe: its owner serialises the calls.
#include <memory>
#include <string>

struct sqlite3;

namespace Backend {

class SqliteStatement;

class SqliteDatabase {
public:
    // Opens or creates the file; throws SqliteError when it cannot.
    explicit SqliteDatabase(const std::string& path);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Runs one fixed statement (schema, pragmas, transaction control) to completion.
    void Execute(const char* sql);
    SqliteStatement Prepare(const char* sql);

    // Rows changed by the last INSERT, UPDATE or DELETE.
    int Changes() const;
    sqlite3* Handle() const { return db_.get(); }

private:
    struct Closer {
        void operator()(sqlite3* db) const;
    };
    std::unique_ptr<sqlite3, Closer> db_;
};

} // namespace Backend
