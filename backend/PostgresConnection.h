#pragma once
// One libpq connection (RAII) and the statements the store runs on it. Values only ever reach SQL
// as bound parameters, sent as text. Not thread-safe: one caller at a time (see PostgresPool).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct pg_conn;
struct pg_result;

namespace Backend {

class PostgresConnection {
public:
    // A statement parameter: text, or NULL.
    using Param = std::optional<std::string>;

    // The rows a statement answered.
    class Rows {
    public:
        explicit Rows(pg_result* result);
        ~Rows();
        Rows(Rows&& other) noexcept;
        Rows& operator=(Rows&&) = delete;
        Rows(const Rows&) = delete;
        Rows& operator=(const Rows&) = delete;

        int Count() const;
        int Columns() const;
        bool IsNull(int row, int column) const;
        std::string Text(int row, int column) const;
        std::int64_t Int(int row, int column) const;
        // Rows changed by an INSERT, UPDATE or DELETE.
        std::int64_t Affected() const;

    private:
        pg_result* result_;
    };

    // Connects to `url`; throws PostgresError when the server cannot be reached.
    explicit PostgresConnection(const std::string& url);
    ~PostgresConnection();
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;

    // Runs one statement; throws PostgresError with the server's SQLSTATE when it fails. A statement
    // outside a transaction whose connection dropped runs again once on a fresh connection.
    Rows Run(std::string_view sql, const std::vector<Param>& params = {});
    // Whether the connection is still up; a dropped one reconnects on the next Ensure().
    bool Healthy() const;
    void Ensure();

    static Param Value(std::int64_t number) { return std::to_string(number); }

private:
    pg_conn* connection_ = nullptr;
};

} // namespace Backend
