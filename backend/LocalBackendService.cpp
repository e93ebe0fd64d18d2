#include "backend/LocalBackendService.h"

#include <atomic>
#include <cassert>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <string_view>

#include "backend/ApiError.h"
#include "backend/BackendStore.h"
#include "backend/ClientApi.h"
#include "backend/HttpServer.h"
#include "engine/crypto/Crypto.h"
#include "backend/ServiceLog.h"
#include "backend/ServiceMetrics.h"
#include "engine/core/Log.h"

namespace Backend {

namespace {

// How long Stop() lets the calls already read finish and their answers go out.
constexpr auto kDrainLimit = std::chrono::seconds(10);

std::string ReplyText(const nlohmann::ordered_json& body)
{
    return body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

HttpAnswer ToAnswer(const ApiReply& reply)
{
    HttpAnswer answer;
    answer.status = reply.httpStatus;
    answer.body = ReplyText(reply.body);
    answer.retryAfterSeconds = reply.retryAfterSeconds;
    return answer;
}

HttpAnswer ErrorAnswer(const ApiError& error)
{
    return ToAnswer(ApiReply{error.HttpStatus(), error.Envelope(), error.RetryAfterSeconds()});
}

// Requests refused before any call runs get the same envelope as the calls' own errors.
ApiError RefusalError(int status, std::size_t maxBodyBytes)
{
    switch (status) {
    case 413: return ApiError::PayloadTooLarge(maxBodyBytes);
    case 408: return ApiError(408, "InvalidRequest", 1071, "The request did not arrive in time");
    case 431: return ApiError(431, "InvalidRequest", 1071, "The request's headers are too large");
    case 503: return ApiError::ServiceUnavailable("The service failed; try again later");
    default: return ApiError(400, "InvalidRequest", 1071, "The HTTP request was not understood");
    }
}

// "/Client/{Call}" with a call name of 1 to 64 letters and digits; empty for any other target.
std::string CallName(const std::string& target)
{
    constexpr std::string_view prefix = "/Client/";
    if (!target.starts_with(prefix)) {
        return {};
    }
    const std::string name = target.substr(prefix.size());
    const bool plain = std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
    return plain && !name.empty() && name.size() <= 64 ? name : std::string();
}

// The first address of X-Forwarded-For is the client the proxy saw.
std::string FirstForwarded(const std::string& header)
{
    const std::size_t comma = header.find(',');
    std::string first = header.substr(0, comma);
    const auto notSpace = [](char c) { return c != ' ' && c != '\t'; };
    first.erase(first.begin(), std::find_if(first.begin(), first.end(), notSpace));
    first.erase(std::find_if(first.rbegin(), first.rend(), notSpace).base(), first.end());
    return first.size() <= 64 ? first : std::string();
}

} // namespace

// Members are destroyed in reverse order, so their order here is part of the shutdown: server,
// then api, then store, then metrics.
struct LocalBackendService::Impl {
    explicit Impl(const BackendOptions& startOptions) : options(startOptions) {}

    HttpAnswer Route(const HttpExchange& exchange);
    HttpServerSettings ServerSettings() const;
    std::string ClientAddress(const HttpExchange& exchange) const;
    std::string RequestId(const HttpExchange& exchange);
    HttpAnswer Operator(const HttpExchange& exchange);

    // A copy, so the caller's options may change or go away once Start has returned.
    BackendOptions options;
    // Before the store, whose writer reports its commits here until it ends.
    ServiceMetrics metrics;
    std::unique_ptr<BackendStore> store;
    std::unique_ptr<ClientApi> api;
    // Request ids are this start's prefix and a count: unique across nodes and restarts.
    std::string requestPrefix = Engine::Crypto::RandomHex(4);
    std::atomic<std::uint64_t> requestCount{0};
    // Last, so it stops (and its call workers end) before the api and the store go.
    HttpServer server;
    int port = 0;
};

HttpServerSettings LocalBackendService::Impl::ServerSettings() const
{
    HttpServerSettings settings;
    settings.bindAddress = options.bindAddress;
    settings.port = options.port;
    settings.networkThreads = options.networkThreads;
    settings.callThreads = options.workerThreads;
    settings.maxBodyBytes = options.maxBodyBytes;
    settings.maxHeaderBytes = options.maxHeaderBytes;
    settings.requestDeadline = options.requestDeadline;
    settings.keepAliveSeconds = options.keepAliveSeconds;
    settings.keepAliveMaxRequests = options.keepAliveMaxRequests;
    settings.maxConnections = options.maxConnections;
    return settings;
}

std::string LocalBackendService::Impl::ClientAddress(const HttpExchange& exchange) const
{
    if (options.trustForwardedFor && !exchange.forwardedFor.empty()) {
        if (std::string forwarded = FirstForwarded(exchange.forwardedFor); !forwarded.empty()) {
            return forwarded;
        }
    }
    return exchange.peerAddress;
}

std::string LocalBackendService::Impl::RequestId(const HttpExchange& exchange)
{
    // A proxy's id is kept when it is plain enough to log as it is.
    const std::string& given = exchange.requestId;
    const bool plain = std::all_of(given.begin(), given.end(), [](unsigned char c) {
        return std::isalnum(c) != 0 || c == '-' || c == '_' || c == '.';
    });
    if (!given.empty() && given.size() <= 64 && plain) {
        return given;
    }
    return requestPrefix + "-" + std::to_string(++requestCount);
}

HttpAnswer LocalBackendService::Impl::Operator(const HttpExchange& exchange)
{
    if (exchange.target == "/health") {
        return ToAnswer(ApiReply{200, {{"code", 200}, {"status", "OK"}, {"data", {{"Healthy", true}}}}, 0});
    }
    if (exchange.target == "/ready") {
        if (store->Reachable()) {
            return ToAnswer(ApiReply{200, {{"code", 200}, {"status", "OK"}, {"data", {{"Ready", true}}}}, 0});
        }
        return ErrorAnswer(ApiError::ServiceUnavailable("The player database is not available"));
    }
    HttpAnswer answer;
    answer.body = metrics.Render();
    answer.contentType = "text/plain; version=0.0.4";
    return answer;
}

HttpAnswer LocalBackendService::Impl::Route(const HttpExchange& exchange)
{
    const auto started = std::chrono::steady_clock::now();
    const std::string requestId = RequestId(exchange);
    if (exchange.method == "GET" &&
        (exchange.target == "/health" || exchange.target == "/ready" || exchange.target == "/metrics")) {
        HttpAnswer answer = Operator(exchange);
        answer.requestId = requestId;
        return answer;
    }
    const std::string call = CallName(exchange.target);
    HttpAnswer answer;
    if (exchange.method == "POST" && !call.empty()) {
        const std::string ticket = exchange.authorization.empty() ? exchange.authentication : exchange.authorization;
        answer = ToAnswer(api->Handle(call, exchange.body, ticket, ClientAddress(exchange), requestId));
    } else {
        answer = ErrorAnswer(ApiError::InvalidRequest("No such endpoint; calls are POST /Client/{Call}", 404));
    }
    answer.requestId = requestId;
    metrics.RecordRequest(call, answer.status, std::chrono::steady_clock::now() - started);
    if (answer.status >= 500) {
        Engine::Log::Warning("Backend: request " + requestId + " (" + (call.empty() ? "?" : call) + ") answered " +
                             std::to_string(answer.status));
    }
    return answer;
}

LocalBackendService::LocalBackendService() = default;

LocalBackendService::~LocalBackendService() { Stop(); }

int LocalBackendService::Start(const BackendOptions& options)
{
    assert(!impl_ && "LocalBackendService::Start on a running service");
    if (impl_) {
        return impl_->port;
    }
    OpenLog(options);
    auto impl = std::make_unique<Impl>(options);
    try {
        StoreSettings storeSettings;
        storeSettings.commitWindow = options.commitWindow;
        storeSettings.maxWritesPerCommit = options.maxWritesPerCommit;
        storeSettings.onCommit = [&metrics = impl->metrics](std::size_t writes, std::chrono::nanoseconds took) {
            metrics.RecordCommit(writes, took);
        };
        storeSettings.connections = options.workerThreads;
        impl->store = BackendStore::Open(options.databasePath, std::move(storeSettings));
    } catch (const std::exception& error) {
        Engine::Log::Error("Backend: cannot open the player database " + BackendStore::Describe(options.databasePath) +
                           ": " + error.what());
        return 0;
    }
    impl->api = std::make_unique<ClientApi>(*impl->store, impl->options);
    impl->metrics.SetCalls(impl->api->CallNames());
    Impl& running = *impl;
    impl->port = impl->server.Start(
        impl->ServerSettings(), [&running](const HttpExchange& exchange) { return running.Route(exchange); },
        [&running](int status, const std::string&) {
            return ErrorAnswer(RefusalError(status, running.options.maxBodyBytes));
        });
    if (impl->port == 0) {
        return 0;
    }
    impl_ = std::move(impl);
    Engine::Log::Info("Backend: serving on " + impl_->options.bindAddress + ":" + std::to_string(impl_->port));
    return impl_->port;
}

void LocalBackendService::Stop()
{
    if (!impl_) {
        return;
    }
    impl_->server.Stop(kDrainLimit);
    impl_.reset();
    Engine::Log::Info("Backend: stopped");
    log_.reset();
}

void LocalBackendService::OpenLog(const BackendOptions& options)
{
    log_.reset();
    if (options.logFile == "off") return;
    std::filesystem::path path = options.logFile;
    if (path.empty()) {
        const std::optional<std::string> database = BackendStore::SqliteFile(options.databasePath);
        if (!database) return;
        path = std::filesystem::path(*database).parent_path() / ServiceLog::kFileName;
    }
    log_ = std::make_unique<ServiceLog>(path, options.logFileMaxBytes);
}

bool LocalBackendService::IsRunning() const { return impl_ != nullptr; }

int LocalBackendService::RequestsInFlight() const { return impl_ ? impl_->server.RequestsInFlight() : 0; }

int LocalBackendService::Port() const { return impl_ ? impl_->port : 0; }

std::string LocalBackendService::BaseUrl() const
{
    if (!impl_) {
        return {};
    }
    return "http://" + impl_->options.bindAddress + ":" + std::to_string(impl_->port);
}

} // namespace Backend
