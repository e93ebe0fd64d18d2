#include "backend/PostgresConnection.h"

#include <charconv>

#include <libpq-fe.h>

#include "backend/PostgresError.h"

namespace Backend {

namespace {

std::string FirstLine(const char* message)
{
    std::string text = message != nullptr ? message : "";
    text = text.substr(0, text.find('\n'));
    return text;
}

} // namespace

PostgresConnection::Rows::Rows(pg_result* result) : result_(result) {}

PostgresConnection::Rows::~Rows()
{
    if (result_ != nullptr) {
        PQclear(result_);
    }
}

PostgresConnection::Rows::Rows(Rows&& other) noexcept : result_(other.result_) { other.result_ = nullptr; }

int PostgresConnection::Rows::Count() const { return PQntuples(result_); }

int PostgresConnection::Rows::Columns() const { return PQnfields(result_); }

bool PostgresConnection::Rows::IsNull(int row, int column) const { return PQgetisnull(result_, row, column) != 0; }

std::string PostgresConnection::Rows::Text(int row, int column) const
{
    return std::string(PQgetvalue(result_, row, column), static_cast<std::size_t>(PQgetlength(result_, row, column)));
}

std::int64_t PostgresConnection::Rows::Int(int row, int column) const
{
    const char* text = PQgetvalue(result_, row, column);
    const char* end = text + PQgetlength(result_, row, column);
    std::int64_t value = 0;
    const auto [stop, error] = std::from_chars(text, end, value);
    if (error != std::errc() || stop != end) {
        throw PostgresError("the database answered a number that is not one", "");
    }
    return value;
}

std::int64_t PostgresConnection::Rows::Affected() const
{
    const char* text = PQcmdTuples(result_);
    std::int64_t value = 0;
    std::from_chars(text, text + std::char_traits<char>::length(text), value);
    return value;
}

PostgresConnection::PostgresConnection(const std::string& url) : connection_(PQconnectdb(url.c_str()))
{
    if (connection_ == nullptr || PQstatus(connection_) != CONNECTION_OK) {
        const std::string reason = FirstLine(connection_ != nullptr ? PQerrorMessage(connection_) : "out of memory");
        if (connection_ != nullptr) {
            PQfinish(connection_);
        }
        throw PostgresError("cannot connect: " + reason, "");
    }
    // Notices (such as "relation already exists, skipping") are not the service's to log.
    PQsetNoticeProcessor(
        connection_, [](void*, const char*) {}, nullptr);
    // A write that waits on another's lock gives up as SQLite's busy wait does, and the call
    // answers 503 instead of holding its worker.
    Run("SET lock_timeout = 5000");
}

PostgresConnection::~PostgresConnection() { PQfinish(connection_); }

bool PostgresConnection::Healthy() const { return PQstatus(connection_) == CONNECTION_OK; }

void PostgresConnection::Ensure()
{
    if (!Healthy()) {
        PQreset(connection_);
        if (!Healthy()) {
            throw PostgresError("cannot reconnect: " + FirstLine(PQerrorMessage(connection_)), "");
        }
    }
}

PostgresConnection::Rows PostgresConnection::Run(std::string_view sql, const std::vector<Param>& params)
{
    std::vector<const char*> values;
    values.reserve(params.size());
    for (const Param& param : params) {
        values.push_back(param ? param->c_str() : nullptr);
    }
    const std::string text(sql);
    // Outside a transaction a statement is a read or a BEGIN (every write runs inside one), so when
    // the server went away meanwhile (a restart, an idle connection dropped) it runs once more on
    // a fresh connection.
    const bool outsideTransaction = PQtransactionStatus(connection_) == PQTRANS_IDLE;
    pg_result* result = PQexecParams(connection_, text.c_str(), static_cast<int>(params.size()), nullptr, values.data(),
                                     nullptr, nullptr, 0);
    if (outsideTransaction && !Healthy()) {
        if (result != nullptr) {
            PQclear(result);
        }
        Ensure();
        result = PQexecParams(connection_, text.c_str(), static_cast<int>(params.size()), nullptr, values.data(),
                              nullptr, nullptr, 0);
    }
    if (result == nullptr) {
        throw PostgresError("the query was not sent: " + FirstLine(PQerrorMessage(connection_)), "");
    }
    Rows rows(result);
    const ExecStatusType status = PQresultStatus(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        const char* state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
        throw PostgresError(FirstLine(PQresultErrorMessage(result)), state != nullptr ? state : "");
    }
    return rows;
}

} // namespace Backend
