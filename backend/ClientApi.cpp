/*
 * Maps call names to handlers and takes each request through the same gates before its handler
 * runs. Handle looks the name up and turns whatever Run throws into an error reply, so the steps
 * below it report failure simply by throwing. Run charges the login limits, authenticates the
 * ticket, parses the body and then runs the call, in that order. The table is filled while
 * constructing and only read afterwards, which lets concurrent calls look names up without a lock.
 */
#include "backend/ClientApi.h"

#include "backend/ApiError.h"
#include "backend/BackendStore.h"
#include "backend/RequestReader.h"
#include "engine/crypto/Crypto.h"
#include "backend/StoreError.h"
#include "engine/core/Log.h"

namespace Backend {

namespace {

ApiReply Success(nlohmann::ordered_json data)
{
    return ApiReply{200, {{"code", 200}, {"status", "OK"}, {"data", std::move(data)}}, 0};
}

// ApiError already holds the status, envelope and retry delay; success replies put 0 in that last
// place.
ApiReply Failure(const ApiError& error)
{
    return ApiReply{error.HttpStatus(), error.Envelope(), error.RetryAfterSeconds()};
}

} // namespace

// Only the limiter for logins per address is given the store, so that its count can be shared
// between nodes. The registered lambdas capture this, so they rely on the object staying at its
// address.
ClientApi::ClientApi(BackendStore& store, const BackendOptions& options)
    : store_(store), options_(options), limiter_(options.rateLimitPerSecond, options.rateLimitBurst),
      loginsPerAddress_(options.loginRatePerAddressPerSecond, options.loginBurstPerAddress, &store, "login-address"),
      accounts_(store, options), statistics_(store, options), userData_(store, options), leaderboards_(store, options),
      displayNames_(store), links_(store, options),
      failedLoginsPerAddress_(options.failedLoginRatePerAddressPerSecond, options.failedLoginBurstPerAddress)
{
    RegisterCalls();
    RegisterLinkCalls();
}

void ClientApi::RegisterLinkCalls()
{
    struct Form {
        LoginKind kind;
        const char* idField;
        const char* link;
        const char* unlink;
    };
    const Form forms[] = {{LoginKind::Custom, "CustomId", "LinkCustomID", "UnlinkCustomID"},
                          {LoginKind::Android, "AndroidDeviceId", "LinkAndroidDeviceID", "UnlinkAndroidDeviceID"},
                          {LoginKind::Ios, "DeviceId", "LinkIOSDeviceID", "UnlinkIOSDeviceID"}};
    for (const Form& form : forms) {
        // The lambda copies form because the array is gone once registration returns; the string
        // literals it points to remain. The isLogin flag keeps its default of false, so linking is
        // not charged to the login limits.
        calls_[form.link] = {true, [this, form](const RequestReader& r, const Session& s, TimePoint) {
                                 return links_.Link(r, s, form.kind, form.idField);
                             }};
        calls_[form.unlink] = {true, [this, form](const RequestReader& r, const Session& s, TimePoint) {
                                   return links_.Unlink(r, s, form.kind, form.idField);
                               }};
    }
}

void ClientApi::RegisterCalls()
{
    // Login calls need no ticket, since they are what hands one out, and the final true puts them
    // under the limits per address.
    auto login = [this](LoginKind kind, const char* idField) {
        return Call{false,
                    [this, kind, idField](const RequestReader& request, const Session&, TimePoint now) {
                        return accounts_.Login(request, kind, idField, now);
                    },
                    true};
    };
    calls_["LoginWithCustomID"] = login(LoginKind::Custom, "CustomId");
    calls_["LoginWithAndroidDeviceID"] = login(LoginKind::Android, "AndroidDeviceId");
    calls_["LoginWithIOSDeviceID"] = login(LoginKind::Ios, "DeviceId");
    calls_["UpdatePlayerStatistics"] = {true, [this](const RequestReader& r, const Session& s, TimePoint now) {
                                            return statistics_.Update(r, s, now);
                                        }};
    calls_["GetPlayerStatistics"] = {
        true, [this](const RequestReader& r, const Session& s, TimePoint) { return statistics_.Get(r, s); }};
    calls_["UpdateUserData"] = {
        true, [this](const RequestReader& r, const Session& s, TimePoint now) { return userData_.Update(r, s, now); }};
    calls_["GetUserData"] = {
        true, [this](const RequestReader& r, const Session& s, TimePoint) { return userData_.Get(r, s); }};
    calls_["GetLeaderboard"] = {
        true, [this](const RequestReader& r, const Session& s, TimePoint) { return leaderboards_.Board(r, s); }};
    calls_["GetLeaderboardAroundPlayer"] = {
        true, [this](const RequestReader& r, const Session& s, TimePoint) { return leaderboards_.AroundPlayer(r, s); }};
    calls_["UpdateUserTitleDisplayName"] = {
        true, [this](const RequestReader& r, const Session& s, TimePoint) { return displayNames_.Update(r, s); }};
}

ClientApi::TimePoint ClientApi::Now() const
{
    // A clock in the options replaces the system clock, so expiry and rate limits all follow it.
    return options_.clock ? options_.clock() : std::chrono::system_clock::now();
}

std::vector<std::string> ClientApi::CallNames() const
{
    std::vector<std::string> names;
    for (const auto& [name, call] : calls_) {
        names.push_back(name);
    }
    return names;
}

ApiReply ClientApi::Handle(const std::string& call, const std::string& body, const std::string& ticket,
                           const std::string& clientAddress, const std::string& requestId)
{
    // An unknown name is refused here, before any limit is charged or the body is parsed.
    const auto found = calls_.find(call);
    if (found == calls_.end()) {
        return Failure(ApiError::InvalidRequest("Unknown call " + call, 404));
    }
    try {
        return Run(found->second, body, ticket, clientAddress);
    } catch (const ApiError& error) {
        // An ApiError is an answer meant for the caller and is passed on as it is. The two
        // handlers after it log the detail with the request id and reply with a general message,
        // so database text stays out of the reply.
        return Failure(error);
    } catch (const StoreError& error) {
        Engine::Log::Error("Backend: " + call + " failed on the database (request " + requestId + "): " + error.what());
        return Failure(ApiError::ServiceUnavailable("The player database is not available; try again later"));
    } catch (const std::exception& error) {
        Engine::Log::Error("Backend: " + call + " failed (request " + requestId + "): " + error.what());
        return Failure(ApiError::ServiceUnavailable("The service failed; try again later"));
    }
}

ApiReply ClientApi::Run(const Call& call, const std::string& body, const std::string& ticket,
                        const std::string& clientAddress)
{
    const TimePoint now = Now();
    // The address is charged before the body is parsed, so a malformed login costs a token too.
    if (call.isLogin && !clientAddress.empty()) {
        if (const int retryAfter = loginsPerAddress_.TryTake(clientAddress, now); retryAfter > 0) {
            throw ApiError::LoginsLimited(retryAfter);
        }
    }
    // The ticket is checked before the body is read, so a caller without one learns nothing of it.
    Session caller;
    if (call.needsTicket) {
        caller = Authenticate(ticket, now);
    }
    const nlohmann::json request = ParseBody(body);
    // Without a login or an address there is no failed login to count, so the call runs directly.
    if (!call.isLogin || clientAddress.empty()) {
        return Success(call.run(RequestReader(request), caller, now));
    }
    // A login that found no account counts against its address; past the allowance the address's
    // logins without CreateAccount are refused before the store is asked.
    const bool mayCreate = request.contains("CreateAccount") && request["CreateAccount"] == true;
    if (!mayCreate) {
        if (const int retryAfter = failedLoginsPerAddress_.Wait(clientAddress, now); retryAfter > 0) {
            throw ApiError::LoginsLimited(retryAfter);
        }
    }
    try {
        return Success(call.run(RequestReader(request), caller, now));
    } catch (const ApiError& error) {
        if (error.Error() == "AccountNotFound") {
            // The result is ignored because this only records the failure; the next login from the
            // address meets the limit in the check above. The rethrow lets Handle send the
            // original error.
            failedLoginsPerAddress_.TryTake(clientAddress, now);
        }
        throw;
    }
}

Session ClientApi::Authenticate(const std::string& ticket, TimePoint now)
{
    if (ticket.empty()) {
        throw ApiError::NotAuthenticated("This call needs the session ticket of a login in X-Authorization");
    }
    // The store knows sessions by digest, so the ticket itself is not passed to it.
    const std::string digest = Engine::Crypto::Sha256Hex(ticket);
    const SessionLookup lookup = store_.FindSession(digest, now);
    switch (lookup.state) {
    case SessionState::Missing: throw ApiError::NotAuthenticated("The session ticket is not valid; log in again");
    case SessionState::Expired: throw ApiError::NotAuthenticated("The session ticket has expired; log in again");
    case SessionState::Valid: break;
    }
    // The rate is checked only after the session proved valid, so made-up tickets use no
    // allowance. The digest is the key, which gives two sessions of one account separate
    // allowances.
    CheckRate(digest, now);
    return lookup.session;
}

void ClientApi::CheckRate(const std::string& ticketDigest, TimePoint now)
{
    if (const int retryAfter = limiter_.TryTake(ticketDigest, now); retryAfter > 0) {
        throw ApiError::RateLimited(retryAfter);
    }
}

nlohmann::json ClientApi::ParseBody(const std::string& body)
{
    // The false argument makes the parser return a discarded value instead of throwing, so bad
    // JSON, an empty body included, becomes an InvalidRequest and not a service failure.
    nlohmann::json parsed = nlohmann::json::parse(body, nullptr, false);
    if (parsed.is_discarded()) {
        throw ApiError::InvalidRequest("The request body is not valid JSON");
    }
    if (!parsed.is_object()) {
        throw ApiError::InvalidRequest("The request body must be a JSON object");
    }
    return parsed;
}

} // namespace Backend
