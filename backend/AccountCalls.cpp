#include "backend/AccountCalls.h"

#include "backend/ApiError.h"
#include "backend/BackendStore.h"
#include "backend/RequestReader.h"
#include "engine/crypto/Crypto.h"

namespace Backend {

namespace {
// 256 bits from the system's generator; the ticket is the only secret a player holds.
// With that many random bits its plain SHA-256 is what the store keeps, so a stolen database
// holds no usable ticket.
constexpr std::size_t kTicketBytes = 32;
// Device descriptions are informational; they are checked, not kept.
constexpr std::size_t kMaxDeviceTextLength = 256;
} // namespace

AccountCalls::AccountCalls(BackendStore& store, const BackendOptions& options)
    : store_(store), options_(options),
      loginsPerId_(options.loginRatePerIdPerSecond, options.loginBurstPerId, &store, "login-id")
{}

nlohmann::ordered_json AccountCalls::Login(const RequestReader& request, LoginKind kind, const char* idField,
                                           std::chrono::system_clock::time_point now)
{
    const std::string titleId = ReadTitleId(request);
    const std::string loginId = request.RequiredString(idField, options_.maxLoginIdLength);
    const bool create = request.OptionalBool("CreateAccount").value_or(false);
    for (const char* informational : {"OS", "AndroidDevice", "DeviceModel"}) {
        request.OptionalString(informational, kMaxDeviceTextLength);
    }
    // The key cannot be forged across kinds or titles: the id is last and the rest is fixed-form.
    const std::string limitKey = titleId + '\n' + std::to_string(static_cast<int>(kind)) + '\n' + loginId;
    if (const int retryAfter = loginsPerId_.TryTake(limitKey, now); retryAfter > 0) {
        throw ApiError::LoginsLimited(retryAfter);
    }

    const std::string ticket = Engine::Crypto::RandomHex(kTicketBytes);
    const std::optional<LoginOutcome> outcome =
        store_.Login(titleId, kind, loginId, create, Engine::Crypto::Sha256Hex(ticket), now,
                     now + options_.ticketLifetime, options_.maxSessionsPerAccount);
    if (!outcome) {
        throw ApiError::AccountNotFound("No account is linked to this " + std::string(idField));
    }
    return {{"SessionTicket", ticket},
            {"PlayFabId", outcome->playFabId},
            {"NewlyCreated", outcome->newlyCreated},
            {"LastLoginTime", outcome->lastLoginTime}};
}

std::string AccountCalls::ReadTitleId(const RequestReader& request) const
{
    std::string titleId = request.RequiredString("TitleId", options_.maxTitleIdLength);
    if (!options_.titleId.empty() && titleId != options_.titleId) {
        throw ApiError::InvalidTitleId("This service does not serve that title");
    }
    return titleId;
}

} // namespace Backend
