/*
 * Gives each test a store of its own and a service to call over HTTP. The constructor prepares the
 * store and fills in the options but starts nothing, so a test can still change them; StartService
 * must then run before any call, because it creates the client. Login builds on Call and Call on
 * CallRaw, which turns the HTTP answer into a Reply. Stopping and starting again keeps the store,
 * which lets tests check what survives a restart.
 */
#include "BackendFixture.h"

#include <cstdlib>
#include <memory>
#include <random>

#include <sqlite3.h>

#include "backend/PostgresConnection.h"

namespace Backend::Testing {

namespace {

// An empty variable counts as unset, so callers have only null to check.
const char* PostgresUrl()
{
    const char* url = std::getenv("KICK_BACKEND_TEST_PG_URL");
    return url != nullptr && *url != '\0' ? url : nullptr;
}

// Skips the whole run on PostgreSQL when no test database is given.
class PostgresEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (BackendFixture::OnPostgres() && PostgresUrl() == nullptr) {
            GTEST_SKIP() << "no PostgreSQL test database: KICK_BACKEND_TEST_PG_URL is not set "
                            "(scripts/test starts one with scripts/backend-cluster)";
        }
    }
};

// gtest owns the environments it is given.
[[maybe_unused]] ::testing::Environment* const kPostgresEnvironment =
    ::testing::AddGlobalTestEnvironment(new PostgresEnvironment);

// The %3D is an encoded equals sign, so the server receives -csearch_path= and the schema.
// Connections opened with this URL then find unqualified table names in the test's own schema. A
// URL that already has a query is extended with & instead of ?.
std::string WithSearchPath(const std::string& url, const std::string& schema)
{
    return url + (url.find('?') == std::string::npos ? "?" : "&") + "options=-csearch_path%3D" + schema;
}

} // namespace

bool BackendFixture::OnPostgres()
{
    const char* store = std::getenv("KICK_BACKEND_TEST_STORE");
    return store != nullptr && std::string(store) == "postgresql";
}

std::chrono::system_clock::time_point ManualClock::Now() const
{
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(millis_.load()));
}

// The atomic addition lets a test move the time while service threads read it. Coarser steps
// convert by themselves: 10s adds 10000.
void ManualClock::Advance(std::chrono::milliseconds step) { millis_ += step.count(); }

std::vector<std::string> Reply::Details(const std::string& field) const
{
    const auto details = body.find("errorDetails");
    if (details == body.end() || !details->contains(field)) {
        return {};
    }
    return details->at(field).get<std::vector<std::string>>();
}

BackendFixture::BackendFixture()
{
    std::random_device seed;
    directory_ = std::filesystem::temp_directory_path() / ("kick-backend-test-" + std::to_string(seed()));
    std::filesystem::create_directories(directory_);
    location_ = DatabasePath().string();
    if (OnPostgres() && PostgresUrl() != nullptr) {
        // Two random numbers make a clash unlikely on a database that several test runs may share.
        schema_ = "kick_test_" + std::to_string(seed()) + std::to_string(seed());
        // Connects with the plain URL, since the schema is only now being created.
        PostgresConnection admin(PostgresUrl());
        admin.Run("CREATE SCHEMA " + schema_);
        location_ = WithSearchPath(PostgresUrl(), schema_);
    }
    options.databasePath = location_;
    // The lambda reads this fixture's clock, so the service must not outlive the fixture.
    options.clock = [this] { return clock.Now(); };
}

BackendFixture::~BackendFixture()
{
    // The service goes first, so that it is no longer using the schema or the file when they are
    // removed.
    StopService();
    if (!schema_.empty()) {
        // An exception leaving a destructor would end the whole test program, so a failed drop is
        // reported as a test failure instead.
        try {
            PostgresConnection admin(PostgresUrl());
            admin.Run("DROP SCHEMA " + schema_ + " CASCADE");
        } catch (const std::exception& error) {
            ADD_FAILURE() << "the test schema stays behind: " << error.what();
        }
    }
    // With an error code, remove_all reports trouble without throwing.
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
}

std::vector<std::vector<std::string>> BackendFixture::QueryStore(const std::string& sql) const
{
    std::vector<std::vector<std::string>> rows;
    if (!schema_.empty()) {
        PostgresConnection db(location_);
        const PostgresConnection::Rows answer = db.Run(sql);
        for (int row = 0; row < answer.Count(); ++row) {
            rows.emplace_back();
            for (int column = 0; column < answer.Columns(); ++column) {
                rows.back().push_back(answer.Text(row, column));
            }
        }
        return rows;
    }
    sqlite3* raw = nullptr;
    sqlite3_open_v2(location_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite can hand out a handle even when opening fails, and it needs closing in that case too.
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db.get(), sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db.get());
        return rows;
    }
    // Stepping is also what executes the statement, so one that returns no rows, such as an
    // UPDATE, takes effect at the first call.
    while (sqlite3_step(statement) == SQLITE_ROW) {
        rows.emplace_back();
        for (int column = 0; column < sqlite3_column_count(statement); ++column) {
            const unsigned char* text = sqlite3_column_text(statement, column);
            // SQL NULL becomes an empty string, so callers cannot tell it from empty text.
            rows.back().emplace_back(text != nullptr ? reinterpret_cast<const char*>(text) : "");
        }
    }
    // Must come before db closes the connection, because sqlite3_close refuses while a statement
    // is still open.
    sqlite3_finalize(statement);
    return rows;
}

void BackendFixture::StartService()
{
    ASSERT_GT(service_.Start(options), 0);
    // Each start gets a new client, as the port can differ from the one before.
    client_ = std::make_unique<httplib::Client>("127.0.0.1", service_.Port());
    client_->set_keep_alive(true);
    client_->set_tcp_nodelay(true);
}

void BackendFixture::StopService()
{
    // Dropping the client first closes its kept-alive connection before the service is told to
    // stop.
    client_.reset();
    service_.Stop();
}

Reply BackendFixture::Call(const std::string& call, const nlohmann::json& body, const std::string& ticket)
{
    httplib::Headers headers;
    // Without a ticket the header is left out altogether, which is how tests make a call with no
    // session.
    if (!ticket.empty()) {
        headers.emplace("X-Authorization", ticket);
    }
    return CallRaw(call, body.dump(), headers);
}

// Sends the body exactly as given, so tests can post text that is not valid JSON.
Reply BackendFixture::CallRaw(const std::string& call, const std::string& body, const httplib::Headers& headers)
{
    Reply reply;
    auto result = client_->Post(("/Client/" + call).c_str(), headers, body, "application/json");
    if (!result) {
        ADD_FAILURE() << call << ": no answer (" << httplib::to_string(result.error()) << ")";
        // The status is still 0 here, which matches no HTTP status a test expects.
        return reply;
    }
    reply.status = result->status;
    // The last argument turns parse exceptions off; bad text gives a discarded value, which the
    // next line reports together with the body.
    reply.body = nlohmann::json::parse(result->body, nullptr, false);
    EXPECT_FALSE(reply.body.is_discarded()) << call << " answered a body that is not JSON: " << result->body;
    reply.retryAfter = result->get_header_value("Retry-After");
    return reply;
}

Player BackendFixture::Login(const std::string& customId, const std::string& titleId)
{
    const Reply reply =
        Call("LoginWithCustomID", {{"TitleId", titleId}, {"CustomId", customId}, {"CreateAccount", true}});
    Player player;
    EXPECT_EQ(reply.status, 200) << reply.body.dump();
    // An error reply may carry no data, and at() would throw on it. The caller then gets a Player
    // with empty fields, after the failure has been recorded.
    if (reply.status == 200) {
        player.ticket = reply.Data().at("SessionTicket");
        player.playFabId = reply.Data().at("PlayFabId");
        player.newlyCreated = reply.Data().at("NewlyCreated");
    }
    return player;
}

} // namespace Backend::Testing
