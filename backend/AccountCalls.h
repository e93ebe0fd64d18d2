#pragma once
// The three logins. Each finds or creates the account of (title, kind, identifier) and hands out a
// fresh session ticket; only the ticket's digest is stored.
#include <chrono>

#include <nlohmann/json.hpp>

#include "backend/BackendOptions.h"
#include "backend/BackendRecords.h"
#include "backend/RateLimiter.h"

namespace Backend {

class BackendStore;
class RequestReader;

class AccountCalls {
public:
    AccountCalls(BackendStore& store, const BackendOptions& options);

    // `idField` is the body field holding the login identifier ("CustomId", "AndroidDeviceId", ...).
    // Logins of one identifier past its allowance are throttled before the store is asked.
    nlohmann::ordered_json Login(const RequestReader& request, LoginKind kind, const char* idField,
                                 std::chrono::system_clock::time_point now);

private:
    std::string ReadTitleId(const RequestReader& request) const;

    BackendStore& store_;
    const BackendOptions& options_;
    RateLimiter loginsPerId_;
};

} // namespace Backend
