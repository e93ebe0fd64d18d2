/*
 * Wraps libpq, opened at run time, into a connection that runs statements and a Rows object that
 * owns each result. The constructor loads the library through OpenPq and connects; later calls
 * reach the functions through Pq(). Run binds the parameters as text, repeats a statement once if
 * the connection dropped outside a transaction, and turns a failed result into a PostgresError
 * with its SQLSTATE. Rows reads the text cells and frees the result when it ends.
 */
#include "backend/PostgresConnection.h"

#include <cassert>
#include <charconv>

#include <libpq-fe.h>

#include "backend/PostgresError.h"
#include "engine/core/SharedLibrary.h"

namespace Backend {

namespace {

// libpq messages end in a newline and may run over several lines. Text without a newline is kept
// whole, since find then gives npos, and a null message gives an empty string.
std::string FirstLine(const char* message)
{
    std::string text = message != nullptr ? message : "";
    text = text.substr(0, text.find('\n'));
    return text;
}

// libpq and the libraries it brings (TLS, Kerberos, LDAP) are opened by the first connection:
// only a service node of a cluster talks to PostgreSQL, and the game's embedded service never does.
struct PqFunctions {
    // The types come from libpq-fe.h, so calls are checked against the header although the
    // functions are looked up at run time.
    decltype(&::PQclear) PQclear = nullptr;
    decltype(&::PQcmdTuples) PQcmdTuples = nullptr;
    decltype(&::PQconnectdb) PQconnectdb = nullptr;
    decltype(&::PQerrorMessage) PQerrorMessage = nullptr;
    decltype(&::PQexecParams) PQexecParams = nullptr;
    decltype(&::PQfinish) PQfinish = nullptr;
    decltype(&::PQgetisnull) PQgetisnull = nullptr;
    decltype(&::PQgetlength) PQgetlength = nullptr;
    decltype(&::PQgetvalue) PQgetvalue = nullptr;
    decltype(&::PQnfields) PQnfields = nullptr;
    decltype(&::PQntuples) PQntuples = nullptr;
    decltype(&::PQreset) PQreset = nullptr;
    decltype(&::PQresultErrorField) PQresultErrorField = nullptr;
    decltype(&::PQresultErrorMessage) PQresultErrorMessage = nullptr;
    decltype(&::PQresultStatus) PQresultStatus = nullptr;
    decltype(&::PQsetNoticeProcessor) PQsetNoticeProcessor = nullptr;
    decltype(&::PQstatus) PQstatus = nullptr;
    decltype(&::PQtransactionStatus) PQtransactionStatus = nullptr;

    // Stops at the first function that is not found. A pointer added above must be bound here too,
    // or it stays null and a call through it crashes.
    bool BindFrom(Engine::SharedLibrary& library)
    {
        return library.Bind(PQclear, "PQclear") && library.Bind(PQcmdTuples, "PQcmdTuples") &&
               library.Bind(PQconnectdb, "PQconnectdb") && library.Bind(PQerrorMessage, "PQerrorMessage") &&
               library.Bind(PQexecParams, "PQexecParams") && library.Bind(PQfinish, "PQfinish") &&
               library.Bind(PQgetisnull, "PQgetisnull") && library.Bind(PQgetlength, "PQgetlength") &&
               library.Bind(PQgetvalue, "PQgetvalue") && library.Bind(PQnfields, "PQnfields") &&
               library.Bind(PQntuples, "PQntuples") && library.Bind(PQreset, "PQreset") &&
               library.Bind(PQresultErrorField, "PQresultErrorField") &&
               library.Bind(PQresultErrorMessage, "PQresultErrorMessage") &&
               library.Bind(PQresultStatus, "PQresultStatus") &&
               library.Bind(PQsetNoticeProcessor, "PQsetNoticeProcessor") && library.Bind(PQstatus, "PQstatus") &&
               library.Bind(PQtransactionStatus, "PQtransactionStatus");
    }
};

// The functions, or nullptr when libpq cannot be opened (`error` says why).
const PqFunctions* OpenPq(std::string& error)
{
    // Function statics: the first call opens and binds, and concurrent first calls wait for it.
    // The outcome is kept, so a failed open is not tried again in this process.
    static Engine::SharedLibrary library("libpq.so.5");
    static PqFunctions functions;
    static const bool bound = functions.BindFrom(library);
    error = library.Error();
    return bound ? &functions : nullptr;
}

// Only called once a connection exists, so libpq is open.
const PqFunctions& Pq()
{
    std::string error;
    const PqFunctions* functions = OpenPq(error);
    assert(functions != nullptr);
    return *functions;
}

} // namespace

PostgresConnection::Rows::Rows(pg_result* result) : result_(result) {}

PostgresConnection::Rows::~Rows()
{
    if (result_ != nullptr) {
        Pq().PQclear(result_);
    }
}

// The source gives up its pointer, so PQclear runs once for each result.
PostgresConnection::Rows::Rows(Rows&& other) noexcept : result_(other.result_) { other.result_ = nullptr; }

int PostgresConnection::Rows::Count() const { return Pq().PQntuples(result_); }

int PostgresConnection::Rows::Columns() const { return Pq().PQnfields(result_); }

bool PostgresConnection::Rows::IsNull(int row, int column) const { return Pq().PQgetisnull(result_, row, column) != 0; }

// A NULL cell reads as an empty string here; IsNull tells the two apart.
std::string PostgresConnection::Rows::Text(int row, int column) const
{
    return std::string(Pq().PQgetvalue(result_, row, column),
                       static_cast<std::size_t>(Pq().PQgetlength(result_, row, column)));
}

// The whole cell must be a number in range: "42" gives 42, while "42a", an empty cell or a NULL
// throws.
std::int64_t PostgresConnection::Rows::Int(int row, int column) const
{
    const char* text = Pq().PQgetvalue(result_, row, column);
    const char* end = text + Pq().PQgetlength(result_, row, column);
    std::int64_t value = 0;
    const auto [stop, error] = std::from_chars(text, end, value);
    if (error != std::errc() || stop != end) {
        throw PostgresError("the database answered a number that is not one", "");
    }
    return value;
}

std::int64_t PostgresConnection::Rows::Affected() const
{
    // Statements that count no rows give an empty text, which leaves the value at 0.
    const char* text = Pq().PQcmdTuples(result_);
    std::int64_t value = 0;
    std::from_chars(text, text + std::char_traits<char>::length(text), value);
    return value;
}

PostgresConnection::PostgresConnection(const std::string& url)
{
    std::string error;
    const PqFunctions* pq = OpenPq(error);
    if (pq == nullptr) {
        throw PostgresError("cannot connect: " + error, "");
    }
    connection_ = pq->PQconnectdb(url.c_str());
    // PQconnectdb returns null only when out of memory. A refused connection still gives an object
    // that must be finished, and its message is copied first because PQfinish frees it.
    if (connection_ == nullptr || Pq().PQstatus(connection_) != CONNECTION_OK) {
        const std::string reason =
            FirstLine(connection_ != nullptr ? Pq().PQerrorMessage(connection_) : "out of memory");
        if (connection_ != nullptr) {
            Pq().PQfinish(connection_);
        }
        throw PostgresError("cannot connect: " + reason, "");
    }
    // Notices (such as "relation already exists, skipping") are not the service's to log.
    Pq().PQsetNoticeProcessor(
        connection_, [](void*, const char*) {}, nullptr);
    // A write that waits on another's lock gives up as SQLite's busy wait does, and the call
    // answers 503 instead of holding its worker.
    Run("SET lock_timeout = 5000");
}

PostgresConnection::~PostgresConnection() { Pq().PQfinish(connection_); }

bool PostgresConnection::Healthy() const { return Pq().PQstatus(connection_) == CONNECTION_OK; }

void PostgresConnection::Ensure()
{
    if (!Healthy()) {
        Pq().PQreset(connection_);
        if (!Healthy()) {
            throw PostgresError("cannot reconnect: " + FirstLine(Pq().PQerrorMessage(connection_)), "");
        }
    }
}

PostgresConnection::Rows PostgresConnection::Run(std::string_view sql, const std::vector<Param>& params)
{
    // Holds pointers into `params`, which must live until the last PQexecParams below. A null
    // pointer sends SQL NULL.
    std::vector<const char*> values;
    values.reserve(params.size());
    for (const Param& param : params) {
        values.push_back(param ? param->c_str() : nullptr);
    }
    // A string_view need not end in a null character, which libpq needs.
    const std::string text(sql);
    // Outside a transaction a statement is a read or a BEGIN (every write runs inside one), so when
    // the server went away meanwhile (a restart, an idle connection dropped) it runs once more on
    // a fresh connection.
    const bool outsideTransaction = Pq().PQtransactionStatus(connection_) == PQTRANS_IDLE;
    // With no types given the server infers them from the statement; the null lengths and formats
    // and the final 0 mean text both ways.
    pg_result* result = Pq().PQexecParams(connection_, text.c_str(), static_cast<int>(params.size()), nullptr,
                                          values.data(), nullptr, nullptr, 0);
    if (outsideTransaction && !Healthy()) {
        if (result != nullptr) {
            Pq().PQclear(result);
        }
        Ensure();
        result = Pq().PQexecParams(connection_, text.c_str(), static_cast<int>(params.size()), nullptr, values.data(),
                                   nullptr, nullptr, 0);
    }
    if (result == nullptr) {
        throw PostgresError("the query was not sent: " + FirstLine(Pq().PQerrorMessage(connection_)), "");
    }
    // Owns the result from here on, so the throw below frees it as well.
    Rows rows(result);
    const ExecStatusType status = Pq().PQresultStatus(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        const char* state = Pq().PQresultErrorField(result, PG_DIAG_SQLSTATE);
        throw PostgresError(FirstLine(Pq().PQresultErrorMessage(result)), state != nullptr ? state : "");
    }
    return rows;
}

} // namespace Backend
