#pragma once
// A local backend service on an ephemeral loopback port over a fresh database, a manual clock, and
// a small client that posts calls and reads back the envelope.
//
// The suite runs on either store: with KICK_BACKEND_TEST_STORE=postgresql every test gets a fresh
// schema of the PostgreSQL database KICK_BACKEND_TEST_PG_URL names (and every test is skipped,
// saying why, when that is not set); otherwise a fresh SQLite file.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "backend/BackendOptions.h"
#include "backend/LocalBackendService.h"

namespace Backend::Testing {

// Wall-clock time that moves only when a test says so. Safe to read from the service's workers.
class ManualClock {
public:
    std::chrono::system_clock::time_point Now() const;
    void Advance(std::chrono::milliseconds step);

private:
    // 2024-03-01T12:00:00Z, well inside the range every formatter handles.
    std::atomic<std::int64_t> millis_{1709294400000};
};

struct Reply {
    int status = 0;
    nlohmann::json body;
    std::string retryAfter;

    const nlohmann::json& Data() const { return body.at("data"); }
    std::string Error() const { return body.value("error", ""); }
    // The reasons errorDetails gives for `field`, empty when it names none.
    std::vector<std::string> Details(const std::string& field) const;
};

struct Player {
    std::string ticket;
    std::string playFabId;
    bool newlyCreated = false;
};

class BackendFixture : public ::testing::Test {
public:
    // Whether this run of the suite is on PostgreSQL.
    static bool OnPostgres();

protected:
    BackendFixture();
    ~BackendFixture() override;

    // Options with the fixture's database and clock; tests change them before StartService().
    BackendOptions options;
    ManualClock clock;

    // Where the test's players live: options.databasePath as the fixture set it.
    const std::string& StoreLocation() const { return location_; }
    // Runs `sql` on the test's store from a connection of its own; the rows, every value as text.
    std::vector<std::vector<std::string>> QueryStore(const std::string& sql) const;

    void StartService();
    void StopService();
    int Port() const { return service_.Port(); }
    int RequestsInFlight() const { return service_.RequestsInFlight(); }
    std::filesystem::path DatabasePath() const { return directory_ / "players.sqlite"; }

    Reply Call(const std::string& call, const nlohmann::json& body, const std::string& ticket = "");
    Reply CallRaw(const std::string& call, const std::string& body, const httplib::Headers& headers = {});

    // Logs in with a custom id (creating the account) and expects success.
    Player Login(const std::string& customId, const std::string& titleId = "KICK0");

private:
    std::filesystem::path directory_;
    std::string schema_;
    std::string location_;
    LocalBackendService service_;
    std::unique_ptr<httplib::Client> client_;
};

} // namespace Backend::Testing
