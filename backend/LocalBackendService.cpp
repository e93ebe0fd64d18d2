#include "backend/LocalBackendService.h"

#include <atomic>
#include <cassert>
#include <thread>

#include <sys/socket.h>

#include <httplib.h>

#include "backend/ApiError.h"
#include "backend/BackendStore.h"
#include "backend/ClientApi.h"
#include "engine/core/Log.h"

namespace Backend {

namespace {

// httplib listens with a backlog of 5, so a burst of clients connecting at once loses handshakes
// and stalls for a second each. Listening again on the bound socket widens the queue.
class ListeningServer : public httplib::Server {
public:
    bool WidenBacklog(int backlog) { return ::listen(svr_sock_, backlog) == 0; }
};

constexpr int kListenBacklog = 128;

void WriteReply(httplib::Response& response, const ApiReply& reply) {
    response.status = reply.httpStatus;
    if (reply.retryAfterSeconds > 0) {
        response.set_header("Retry-After", std::to_string(reply.retryAfterSeconds));
    }
    response.set_content(reply.body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace),
                         "application/json");
}

void WriteError(httplib::Response& response, const ApiError& error) {
    WriteReply(response, ApiReply{error.HttpStatus(), error.Envelope(), error.RetryAfterSeconds()});
}

// Errors httplib raises before a handler runs (no route, oversize or malformed request) get the same
// envelope as the calls' own errors.
ApiError TransportError(const httplib::Request& request, int status, std::size_t maxBodyBytes) {
    // httplib caps form-encoded bodies far below our limit; calls are JSON, so say that instead.
    if (status == 413 && request.get_header_value("Content-Type").starts_with("application/x-www-form-urlencoded")) {
        return ApiError(413, "InvalidRequest", 1071, "Calls take a JSON body sent as application/json");
    }
    switch (status) {
    case 413: return ApiError::PayloadTooLarge(maxBodyBytes);
    case 404: return ApiError::InvalidRequest("No such endpoint; calls are POST /Client/{Call}", 404);
    default: return ApiError(status, "InvalidRequest", 1071, "The HTTP request was not understood");
    }
}

std::string TicketHeader(const httplib::Request& request) {
    std::string ticket = request.get_header_value("X-Authorization");
    if (ticket.empty()) {
        ticket = request.get_header_value("X-Authentication");
    }
    return ticket;
}

} // namespace

struct LocalBackendService::Impl {
    explicit Impl(const BackendOptions& startOptions) : options(startOptions) {}

    void Configure();
    bool Bind();

    BackendOptions options;
    std::unique_ptr<BackendStore> store;
    std::unique_ptr<ClientApi> api;
    ListeningServer server;
    std::thread listener;
    std::atomic<bool> listenerEnded{false};
    int port = 0;
};

void LocalBackendService::Impl::Configure() {
    const int workers = std::max(1, options.workerThreads);
    // httplib owns the queue it gets from this factory.
    server.new_task_queue = [workers] { return new httplib::ThreadPool(static_cast<std::size_t>(workers)); };
    // Plain SO_REUSEADDR: a restart may rebind at once, but no second process can share the port.
    server.set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    // Headers and body go out in separate writes; without this each answer waits on a delayed ACK.
    server.set_tcp_nodelay(true);
    server.set_payload_max_length(options.maxBodyBytes);
    if (options.keepAliveSeconds > 0) {
        server.set_keep_alive_timeout(options.keepAliveSeconds);
        server.set_keep_alive_max_count(static_cast<std::size_t>(std::max(1, options.keepAliveMaxRequests)));
    } else {
        // One call per connection: httplib answers it with "Connection: close".
        server.set_keep_alive_max_count(1);
    }
    server.set_read_timeout(5, 0);
    server.set_write_timeout(5, 0);

    server.Post(R"(/Client/([A-Za-z0-9]{1,64}))", [this](const httplib::Request& request, httplib::Response& response) {
        if (request.body.size() > options.maxBodyBytes) {
            WriteError(response, ApiError::PayloadTooLarge(options.maxBodyBytes));
            return;
        }
        WriteReply(response, api->Handle(request.matches[1], request.body, TicketHeader(request)));
    });
    server.Get("/health", [](const httplib::Request&, httplib::Response& response) {
        WriteReply(response, ApiReply{200, {{"code", 200}, {"status", "OK"}, {"data", {{"Healthy", true}}}}, 0});
    });
    server.set_error_handler(httplib::Server::HandlerWithResponse([this](const httplib::Request& request,
                                                                         httplib::Response& response) {
        if (!response.body.empty()) {
            return httplib::Server::HandlerResponse::Unhandled;
        }
        WriteError(response, TransportError(request, response.status, options.maxBodyBytes));
        return httplib::Server::HandlerResponse::Handled;
    }));
    server.set_exception_handler([](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
        Engine::Log::Error("Backend: a request failed with an unexpected exception");
        WriteError(response, ApiError::ServiceUnavailable("The service failed; try again later"));
    });
}

bool LocalBackendService::Impl::Bind() {
    if (options.port < 0 || options.port > 65535) {
        Engine::Log::Error("Backend: port " + std::to_string(options.port) + " is out of range");
        return false;
    }
    if (options.port == 0) {
        port = server.bind_to_any_port(options.bindAddress);
    } else if (server.bind_to_port(options.bindAddress, options.port)) {
        port = options.port;
    }
    if (port <= 0) {
        port = 0;
        Engine::Log::Error("Backend: cannot listen on " + options.bindAddress + ":" + std::to_string(options.port));
        return false;
    }
    if (!server.WidenBacklog(kListenBacklog)) {
        Engine::Log::Warning("Backend: cannot widen the listen queue; bursts of new connections may stall");
    }
    return true;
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
    impl->Configure();
    if (!impl->Bind()) {
        return 0;
    }
    Impl& running = *impl;
    impl->listener = std::thread([&running] {
        running.server.listen_after_bind();
        running.listenerEnded = true;
    });
    // stop() is ignored until the accept loop runs, so Start returns only once it does.
    while (!impl->server.is_running() && !impl->listenerEnded) {
        std::this_thread::yield();
    }
    if (!impl->server.is_running()) {
        impl->listener.join();
        Engine::Log::Error("Backend: the listener on port " + std::to_string(impl->port) + " ended at once");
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
    impl_->server.stop();
    impl_->listener.join();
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
