#include "backend/LinkCalls.h"

#include "backend/ApiError.h"
#include "backend/BackendStore.h"
#include "backend/RequestReader.h"

namespace Backend {

namespace {
// Device descriptions are informational; they are checked, not kept.
constexpr std::size_t kMaxDeviceTextLength = 256;
} // namespace

LinkCalls::LinkCalls(BackendStore& store, const BackendOptions& options) : store_(store), options_(options) {}

nlohmann::ordered_json LinkCalls::Link(const RequestReader& request, const Session& caller, LoginKind kind,
                                       const char* idField) const
{
    const std::string loginId = request.RequiredString(idField, options_.maxLoginIdLength);
    const bool force = request.OptionalBool("ForceLink").value_or(false);
    for (const char* informational : {"OS", "AndroidDevice", "DeviceModel"}) {
        request.OptionalString(informational, kMaxDeviceTextLength);
    }
    switch (store_.LinkLogin(caller, kind, loginId, force)) {
    case LinkOutcome::Linked: return nlohmann::ordered_json::object();
    case LinkOutcome::AccountAlreadyLinked:
        throw ApiError::AccountAlreadyLinked("This account already has a " + std::string(idField) +
                                             " linked; unlink it first");
    case LinkOutcome::LinkedAccountAlreadyClaimed:
        throw ApiError::LinkedAccountAlreadyClaimed("This " + std::string(idField) + " is linked to another account");
    }
    return nlohmann::ordered_json::object();
}

nlohmann::ordered_json LinkCalls::Unlink(const RequestReader& request, const Session& caller, LoginKind kind,
                                         const char* idField) const
{
    const std::optional<std::string> loginId = request.OptionalString(idField, options_.maxLoginIdLength);
    if (loginId && loginId->empty()) {
        throw ApiError::InvalidParams(idField, "must not be empty");
    }
    if (!store_.UnlinkLogin(caller, kind, loginId)) {
        throw ApiError::AccountNotLinked("This account has no such " + std::string(idField) + " linked");
    }
    return nlohmann::ordered_json::object();
}

} // namespace Backend
