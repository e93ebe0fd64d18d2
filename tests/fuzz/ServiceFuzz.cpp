// The backend service's client calls on any request: input byte 0 picks the call, byte 1 whether
// the request carries a live session ticket, the rest is the body. Nothing may crash, and every
// answer is an envelope with the status the reply carries.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "backend/BackendOptions.h"
#include "backend/BackendStore.h"
#include "backend/ClientApi.h"
#include "engine/core/Log.h"

namespace {

// Byte 0 picks by position, so a new order changes what saved inputs do. The last name leads to
// the path for a call the service does not know.
const char* const kCalls[] = {"LoginWithCustomID",
                              "LoginWithAndroidDeviceID",
                              "LoginWithIOSDeviceID",
                              "UpdatePlayerStatistics",
                              "GetPlayerStatistics",
                              "UpdateUserData",
                              "GetUserData",
                              "GetLeaderboard",
                              "GetLeaderboardAroundPlayer",
                              "NoSuchCall"};

// The whole service in one process, called without a network. Members are destroyed in reverse
// order, so api, which was built on *store, goes before the store does.
struct Service {
    Service()
    {
        Engine::Log::SetConsoleLevel(Engine::LogLevel::Error);
        // The process id keeps fuzzers that run side by side on separate databases.
        folder = std::filesystem::temp_directory_path() / ("kick-fuzz-service-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        options.databasePath = (folder / "backend.db").string();
        options.titleId = "FUZZ";
        options.rateLimitPerSecond = 0.0; // every input reaches its call
        options.loginRatePerIdPerSecond = 0.0;
        options.loginRatePerAddressPerSecond = 0.0;
        store = Backend::BackendStore::Open(options.databasePath);
        api = std::make_unique<Backend::ClientApi>(*store, options);
        // One account is made up front through the ordinary login, so that its ticket can take
        // inputs past the session check.
        const Backend::ApiReply login =
            api->Handle("LoginWithCustomID", R"({"TitleId":"FUZZ","CustomId":"fuzzer","CreateAccount":true})", "");
        ticket = login.body["data"]["SessionTicket"].get<std::string>();
    }

    std::filesystem::path folder;
    Backend::BackendOptions options;
    std::unique_ptr<Backend::BackendStore> store;
    std::unique_ptr<Backend::ClientApi> api;
    std::string ticket;
};

// Built on the first input and shared by the rest. What one input stores is still there for the
// next, so a result can depend on the inputs before it.
Service& TheService()
{
    static Service service;
    return service;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2) return 0;
    Service& service = TheService();
    const std::string call = kCalls[data[0] % std::size(kCalls)];
    // An odd byte 1 sends the live ticket. An even one sends that byte itself as a one-character
    // ticket: 0x42 becomes "B".
    const std::string ticket = (data[1] & 1) ? service.ticket : std::string(reinterpret_cast<const char*>(data + 1), 1);
    const std::string body(reinterpret_cast<const char*>(data + 2), size - 2);
    const Backend::ApiReply reply = service.api->Handle(call, body, ticket);
    // A missing code reads as 0 and so differs from a real HTTP status. A code of a type that
    // cannot be read as a number throws, which ends the run as well.
    if (!reply.body.is_object() || reply.body.value("code", 0) != reply.httpStatus) std::abort();
    (void)reply.body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    return 0;
}
