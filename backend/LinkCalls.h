#pragma once
// Linking and unlinking the caller's login ids: LinkCustomID / UnlinkCustomID and the device forms
// (LinkAndroidDeviceID, UnlinkAndroidDeviceID, LinkIOSDeviceID, UnlinkIOSDeviceID). An account holds
// at most one id of each kind and an id belongs to at most one account; every change is to the
// caller's own account (ForceLink takes the id from the account that held it, which the id then
// no longer reaches).
#include <nlohmann/json.hpp>

#include "backend/BackendOptions.h"
#include "backend/BackendRecords.h"

namespace Backend {

class BackendStore;
class RequestReader;

class LinkCalls {
public:
    LinkCalls(BackendStore& store, const BackendOptions& options);

    // `idField` is the body field holding the id ("CustomId", "AndroidDeviceId", "DeviceId").
    nlohmann::ordered_json Link(const RequestReader& request, const Session& caller, LoginKind kind,
                                const char* idField) const;
    // Without the id field, the account's id of that kind goes.
    nlohmann::ordered_json Unlink(const RequestReader& request, const Session& caller, LoginKind kind,
                                  const char* idField) const;

private:
    BackendStore& store_;
    const BackendOptions& options_;
};

} // namespace Backend
