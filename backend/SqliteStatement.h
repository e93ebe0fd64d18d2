#pragma once
// One prepared statement (RAII). Values only ever reach SQL through the Bind calls.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace Backend {

class SqliteStatement {
public:
    // Rewinds its statement when it goes out of scope, so a half-read query never keeps the
    // database's read snapshot open, even when a step throws.
    class Use {
    public:
        explicit Use(SqliteStatement& statement) : statement_(statement) {}
        ~Use() { statement_.Reset(); }
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;
        SqliteStatement* operator->() const { return &statement_; }
        SqliteStatement& operator*() const { return statement_; }

    private:
        SqliteStatement& statement_;
    };

    SqliteStatement(sqlite3* db, const char* sql);
    SqliteStatement(SqliteStatement&&) noexcept = default;
    SqliteStatement& operator=(SqliteStatement&&) noexcept = default;

    // Parameters are numbered from 1, as in SQL's "?1".
    SqliteStatement& Bind(int index, std::string_view text);
    SqliteStatement& Bind(int index, std::int64_t value);
    SqliteStatement& BindNull(int index);

    // True while a row is ready to read; false once the statement is done.
    bool Step();
    // Steps a statement that returns no rows.
    void Run();
    // Clears the bindings and rewinds, ready for the next use.
    void Reset();

    // Columns are numbered from 0.
    std::int64_t Int(int column) const;
    std::string Text(int column) const;
    bool IsNull(int column) const;

private:
    struct Finalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    void Check(int resultCode, const char* action) const;

    sqlite3* db_;
    std::unique_ptr<sqlite3_stmt, Finalizer> statement_;
};

} // namespace Backend
