#include "backend/LocalBackendService.h"

#include <atomic>
#include <cassert>
#include <algorithm>
#include <cctype>
#include <string_view>

#include "backend/ApiError.h"
#include "backend/BackendStore.h"
#include "backend/ClientApi.h"
#include "backend/HttpServer.h"
#include "engine/core/Log.h"

namespace Backend {

namespace {

// How long Stop() lets the calls already read finish and their answers go out.
constexpr auto kDrainLimit = std::chrono::seconds(10);

std::string ReplyText(const nlohmann::ordered_json& body) {
    return body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

HttpAnswer ToAnswer(const ApiReply& reply) {
    HttpAnswer answer;
    answer.status = reply.httpStatus;
    answer.body = ReplyText(reply.body);
    answer.retryAfterSeconds = reply.retryAfterSeconds;
    return answer;
}

HttpAnswer ErrorAnswer(const ApiError& error) {
    return ToAnswer(ApiReply{error.HttpStatus(), error.Envelope(), error.RetryAfterSeconds()});
}

// Requests refused before any call runs get the same envelope as the calls' own errors.
ApiError RefusalError(int status, std::size_t maxBodyBytes) {
    switch (status) {
    case 413: return ApiError::PayloadTooLarge(maxBodyBytes);
    case 408: return ApiError(408, "InvalidRequest", 1071, "The request did not arrive in time");
    case 431: return ApiError(431, "InvalidRequest", 1071, "The request's headers are too large");
    case 503: return ApiError::ServiceUnavailable("The service failed; try again later");
    default: return ApiError(400, "InvalidRequest", 1071, "The HTTP request was not understood");
    }
}

// "/Client/{Call}" with a call name of 1 to 64 letters and digits; empty for any other target.
std::string CallName(const std::string& target) {
    constexpr std::string_view prefix = "/Client/";
    if (!target.starts_with(prefix)) {
        return {};
    }
    const std::string name = target.substr(prefix.size());
    const bool plain = std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
    return plain && !name.empty() && name.size() <= 64 ? name : std::string();
}

// The first address of X-Forwarded-For is the client the proxy saw.
std::string FirstForwarded(const std::string& header) {
    const std::size_t comma = header.find(',');
    std::string first = header.substr(0, comma);
    const auto notSpace = [](char c) { return c != ' ' && c != '\t'; };
    first.erase(first.begin(), std::find_if(first.begin(), first.end(), notSpace));
    first.erase(std::find_if(first.rbegin(), first.rend(), notSpace).base(), first.end());
    return first.size() <= 64 ? first : std::string();
}

} // namespace

struct LocalBackendService::Impl {
    explicit Impl(const BackendOptions& startOptions) : options(startOptions) {}

    HttpAnswer Route(const HttpExchange& exchange);
    HttpServerSettings ServerSettings() const;
    std::string ClientAddress(const HttpExchange& exchange) const;

    BackendOptions options;
    std::unique_ptr<BackendStore> store;
    std::unique_ptr<ClientApi> api;
    // Last, so it stops (and its call workers end) before the api and the store go.
    HttpServer server;
    int port = 0;
};

HttpServerSettings LocalBackendService::Impl::ServerSettings() const {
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

std::string LocalBackendService::Impl::ClientAddress(const HttpExchange& exchange) const {
    if (options.trustForwardedFor && !exchange.forwardedFor.empty()) {
        if (std::string forwarded = FirstForwarded(exchange.forwardedFor); !forwarded.empty()) {
            return forwarded;
        }
    }
    return exchange.peerAddress;
}

HttpAnswer LocalBackendService::Impl::Route(const HttpExchange& exchange) {
    const std::string call = CallName(exchange.target);
    if (exchange.method == "POST" && !call.empty()) {
        const std::string ticket = exchange.authorization.empty() ? exchange.authentication : exchange.authorization;
        return ToAnswer(api->Handle(call, exchange.body, ticket, ClientAddress(exchange)));
    }
    if (exchange.method == "GET" && exchange.target == "/health") {
        return ToAnswer(ApiReply{200, {{"code", 200}, {"status", "OK"}, {"data", {{"Healthy", true}}}}, 0});
    }
    return ErrorAnswer(ApiError::InvalidRequest("No such endpoint; calls are POST /Client/{Call}", 404));
}


LocalBackendService::LocalBackendService() = default;

LocalBackendService::~LocalBackendService() {
    Stop();
}

int LocalBackendService::Start(const BackendOptions& options) {
    assert(!impl_ && "LocalBackendService::Start on a running service");
    if (impl_) {
        return impl_->port;
    }
    auto impl = std::make_unique<Impl>(options);
    try {
        impl->store = std::make_unique<BackendStore>(options.databasePath);
    } catch (const std::exception& error) {
        Engine::Log::Error("Backend: cannot open the player database " + options.databasePath + ": " + error.what());
        return 0;
    }
    impl->api = std::make_unique<ClientApi>(*impl->store, impl->options);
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

void LocalBackendService::Stop() {
    if (!impl_) {
        return;
    }
    impl_->server.Stop(kDrainLimit);
    impl_.reset();
    Engine::Log::Info("Backend: stopped");
}

bool LocalBackendService::IsRunning() const {
    return impl_ != nullptr;
}

int LocalBackendService::Port() const {
    return impl_ ? impl_->port : 0;
}

std::string LocalBackendService::BaseUrl() const {
    if (!impl_) {
        return {};
    }
    return "http://" + impl_->options.bindAddress + ":" + std::to_string(impl_->port);
}

} // namespace Backend
