#pragma once
// The client calls of the service, independent of HTTP: finds the call, checks the session ticket
// and the caller's rate, reads the JSON body, runs the call and wraps its answer in the envelope.
// Thread-safe; the HTTP workers call Handle concurrently.
#include <chrono>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "backend/AccountCalls.h"
#include "backend/ApiReply.h"
#include "backend/BackendOptions.h"
#include "backend/DisplayNameCalls.h"
#include "backend/LeaderboardCalls.h"
#include "backend/LinkCalls.h"
#include "backend/RateLimiter.h"
#include "backend/StatisticCalls.h"
#include "backend/UserDataCalls.h"

namespace Backend {

class BackendStore;

class ClientApi {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // Both must outlive the api.
    ClientApi(BackendStore& store, const BackendOptions& options);

    // `call` is the path segment after "/Client/"; `ticket` the session ticket header, empty if none;
    // `clientAddress` whom the login limits count against (empty: the limit per address is skipped).
    // `requestId` names the request in the log lines it causes.
    ApiReply Handle(const std::string& call, const std::string& body, const std::string& ticket,
                    const std::string& clientAddress = "", const std::string& requestId = "");

    // The names of every call Handle knows.
    std::vector<std::string> CallNames() const;

    TimePoint Now() const;

private:
    struct Call {
        bool needsTicket = true;
        std::function<nlohmann::ordered_json(const RequestReader&, const Session&, TimePoint)> run;
        bool isLogin = false;
    };

    void RegisterCalls();
    void RegisterLinkCalls();
    ApiReply Run(const Call& call, const std::string& body, const std::string& ticket,
                 const std::string& clientAddress);
    Session Authenticate(const std::string& ticket, TimePoint now);
    void CheckRate(const std::string& ticketDigest, TimePoint now);
    static nlohmann::json ParseBody(const std::string& body);

    BackendStore& store_;
    const BackendOptions& options_;
    RateLimiter limiter_;
    RateLimiter loginsPerAddress_;
    AccountCalls accounts_;
    StatisticCalls statistics_;
    UserDataCalls userData_;
    LeaderboardCalls leaderboards_;
    DisplayNameCalls displayNames_;
    LinkCalls links_;
    RateLimiter failedLoginsPerAddress_;
    std::unordered_map<std::string, Call> calls_;
};

} // namespace Backend
