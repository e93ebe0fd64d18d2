#pragma once
// The real local backend service on an ephemeral loopback port over a fresh database, and direct
// calls to it as a given player (to seed an account before the game starts, or to read back what
// the game pushed).
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "backend/LocalBackendService.h"
#include "engine/platform/Settings.h"
#include "tests/support/TempFolder.h"

namespace BackendTests {

class LocalService {
public:
    static constexpr const char* kTitleId = "LOCAL";

    LocalService();
    ~LocalService();

    std::string BaseUrl() const { return service_.BaseUrl(); }
    // The settings that point the game at this service.
    Engine::Settings::Overrides GameSettings(const std::string& platform = "desktop") const;

    // Answer envelope of one call (status in "httpStatus"), empty object when no answer came.
    nlohmann::json Call(const std::string& call, const nlohmann::json& body, const std::string& ticket = "") const;
    // Logs in with a custom id, creating the account; returns the ticket ("" on failure).
    std::string Login(const std::string& customId) const;

    std::map<std::string, long long> Statistics(const std::string& customId) const;
    std::map<std::string, std::string> UserData(const std::string& customId) const;
    void SetStatistics(const std::string& customId, const std::map<std::string, long long>& values) const;
    void SetUserData(const std::string& customId, const std::map<std::string, std::string>& values) const;

private:
    TestSupport::TempFolder folder_;
    Backend::LocalBackendService service_;
};

} // namespace BackendTests
