// What an operator sees of the service: liveness, readiness, metrics, request ids in the logs
// (never tickets), and a stop that lets the calls in flight finish.
#include <sqlite3.h>

#include <thread>

#include "BackendFixture.h"
#include "backend/PostgresConnection.h"
#include "engine/core/LogCapture.h"

namespace Backend::Testing {
namespace {

using namespace std::chrono_literals;

// Holds the database's write lock from a second connection, so the service's writes wait on it
// (reads go on).
class WriteLockHolder {
public:
    WriteLockHolder(const std::string& location, bool postgres)
    {
        if (postgres) {
            postgres_ = std::make_unique<PostgresConnection>(location);
            postgres_->Run("BEGIN");
            postgres_->Run("LOCK TABLE accounts, sessions, statistics, user_data IN EXCLUSIVE MODE");
            locked_ = true;
            return;
        }
        sqlite3* raw = nullptr;
        sqlite3_open_v2(location.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
        db_.reset(raw);
        locked_ = sqlite3_exec(db_.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~WriteLockHolder() { Release(); }
    WriteLockHolder(const WriteLockHolder&) = delete;
    WriteLockHolder& operator=(const WriteLockHolder&) = delete;

    bool Locked() const { return locked_; }
    void Release()
    {
        if (!locked_) {
            return;
        }
        locked_ = false;
        if (postgres_) {
            postgres_->Run("ROLLBACK");
        } else {
            sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }

private:
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db_{nullptr, &sqlite3_close};
    std::unique_ptr<PostgresConnection> postgres_;
    bool locked_ = false;
};

class OperatorTest : public BackendFixture {
protected:
    httplib::Result Get(const std::string& path)
    {
        httplib::Client client("127.0.0.1", Port());
        return client.Get(path.c_str());
    }

    // Waits (bounded) until the service holds `count` requests in flight.
    bool AwaitInFlight(int count)
    {
        for (int i = 0; i < 2000 && RequestsInFlight() != count; ++i) {
            std::this_thread::sleep_for(10ms);
        }
        return RequestsInFlight() == count;
    }
};

TEST_F(OperatorTest, HealthAndReadinessAnswer)
{
    StartService();
    for (const char* path : {"/health", "/ready"}) {
        const auto answer = Get(path);
        ASSERT_TRUE(answer) << path;
        EXPECT_EQ(answer->status, 200) << path;
        EXPECT_EQ(nlohmann::json::parse(answer->body)["code"], 200) << path;
    }
}

TEST_F(OperatorTest, MetricsCountRequestsErrorsLatencyAndCommits)
{
    StartService();
    const Player player = Login("counted");
    ASSERT_EQ(Call("UpdateUserData", {{"Data", {{"k", "v"}}}}, player.ticket).status, 200);
    ASSERT_EQ(Call("GetUserData", nlohmann::json::object(), "not-a-ticket").status, 401);
    ASSERT_EQ(Call("NoSuchCall", nlohmann::json::object()).status, 404);

    const auto metrics = Get("/metrics");
    ASSERT_TRUE(metrics);
    EXPECT_EQ(metrics->get_header_value("Content-Type").rfind("text/plain", 0), 0u);
    const std::string& text = metrics->body;
    for (const char* line : {
             "kick_backend_requests_total{call=\"LoginWithCustomID\"} 1\n",
             "kick_backend_requests_total{call=\"UpdateUserData\"} 1\n",
             "kick_backend_requests_total{call=\"other\"} 1\n",
             "kick_backend_errors_total{call=\"GetUserData\",status=\"401\"} 1\n",
             "kick_backend_errors_total{call=\"other\",status=\"404\"} 1\n",
             "kick_backend_request_seconds_count{call=\"LoginWithCustomID\"} 1\n",
             "kick_backend_request_seconds_bucket{call=\"UpdateUserData\",le=\"+Inf\"} 1\n",
             "kick_backend_store_commit_writes_sum 2\n",
         }) {
        EXPECT_NE(text.find(line), std::string::npos) << "missing: " << line << text;
    }
    // A name the client made up gets no label of its own.
    EXPECT_EQ(text.find("NoSuchCall"), std::string::npos);
}

TEST_F(OperatorTest, RequestIdsNameFailuresInTheLogAndTicketsNeverAppear)
{
    StartService();
    Engine::LogCapture log;
    const Player player = Login("logged");
    httplib::Client client("127.0.0.1", Port());
    // Past the store's busy wait, so the failure is the service's answer, not the client's give-up.
    client.set_read_timeout(30, 0);
    const httplib::Headers headers = {{"X-Authorization", player.ticket}, {"X-Request-Id", "edge-42"}};
    const std::string body = nlohmann::json{{"Data", {{"k", "v"}}}}.dump();
    {
        // The store cannot write while another holds its lock: the call fails after its busy wait.
        WriteLockHolder lock(StoreLocation(), OnPostgres());
        ASSERT_TRUE(lock.Locked());
        const auto failed = client.Post("/Client/UpdateUserData", headers, body, "application/json");
        ASSERT_TRUE(failed);
        EXPECT_EQ(failed->status, 503);
        EXPECT_EQ(failed->get_header_value("X-Request-Id"), "edge-42");
    }
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "request edge-42"));
    // Without a usable id from the client, the service names the request itself.
    const auto named = client.Post("/Client/UpdateUserData",
                                   {{"X-Authorization", player.ticket}, {"X-Request-Id", "bad id\twith spaces"}}, body,
                                   "application/json");
    ASSERT_TRUE(named);
    EXPECT_EQ(named->status, 200);
    const std::string given = named->get_header_value("X-Request-Id");
    EXPECT_FALSE(given.empty());
    EXPECT_EQ(given.find(' '), std::string::npos);
    for (const std::string& line : log.Texts()) {
        EXPECT_EQ(line.find(player.ticket), std::string::npos) << line;
    }
}

TEST_F(OperatorTest, StoppingLetsTheCallsInFlightFinish)
{
    StartService();
    const Player player = Login("draining");
    // The login's own answer may still count as in flight for a moment after the client has it.
    ASSERT_TRUE(AwaitInFlight(0));
    WriteLockHolder lock(StoreLocation(), OnPostgres());
    ASSERT_TRUE(lock.Locked());
    int status = 0;
    std::string answered;
    std::thread caller([&] {
        httplib::Client client("127.0.0.1", Port());
        client.set_read_timeout(30, 0);
        const auto answer = client.Post("/Client/UpdateUserData", {{"X-Authorization", player.ticket}},
                                        nlohmann::json{{"Data", {{"kept", "yes"}}}}.dump(), "application/json");
        if (answer) {
            status = answer->status;
            answered = answer->body;
        }
    });
    ASSERT_TRUE(AwaitInFlight(1));
    std::thread stopper([&] { StopService(); });
    std::this_thread::sleep_for(50ms); // lets the stop begin; the outcome is the same either way
    lock.Release();
    caller.join();
    stopper.join();
    EXPECT_EQ(status, 200) << answered;

    StartService();
    const Player again = Login("draining");
    EXPECT_EQ(Call("GetUserData", nlohmann::json::object(), again.ticket).Data()["Data"]["kept"]["Value"], "yes");
}

} // namespace
} // namespace Backend::Testing
