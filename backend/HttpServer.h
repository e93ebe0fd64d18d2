#pragma once
// The service's HTTP/1.1 front: connections are read and written asynchronously on a few network
// threads, so a client that sends its request slowly holds a socket and a deadline, never a
// thread. Only a request that has fully arrived takes a call worker, for as long as its call runs.
//
// Framing is checked as the header arrives: a body larger than the limit, conflicting or malformed
// Content-Length headers and a header block over its limit are refused at once with the refusal
// answer, and the connection closes. Every request must arrive whole within the request deadline.
// A client that half-closes after its request still gets its answer.
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace Backend {

struct HttpExchange {
    std::string method;
    std::string target;
    std::string body;
    std::string contentType;
    // Header values the service reads; empty when absent.
    std::string authorization;
    std::string authentication;
    std::string forwardedFor;
    std::string requestId;
    // The peer's address as the socket sees it.
    std::string peerAddress;
};

struct HttpAnswer {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    int retryAfterSeconds = 0;
    std::string requestId;
};

struct HttpServerSettings {
    std::string bindAddress = "127.0.0.1";
    int port = 0;
    int networkThreads = 1;
    int callThreads = 4;
    std::size_t maxBodyBytes = 64 * 1024;
    std::size_t maxHeaderBytes = 16 * 1024;
    // From the first byte of a request to its last, and again for writing the answer.
    std::chrono::milliseconds requestDeadline{10000};
    // 0: every answer closes its connection. Above 0, a connection waits up to that long (or the
    // request deadline, if longer) for its next request to arrive whole.
    int keepAliveSeconds = 0;
    int keepAliveMaxRequests = 1000;
    // Connections past this are closed as they are accepted.
    int maxConnections = 4096;
    int listenBacklog = 1024;
};

class HttpServer {
public:
    // Runs on a call worker; must not throw (a throw is answered as the refusal's 503).
    using Handler = std::function<HttpAnswer(const HttpExchange&)>;
    // The answer to a request refused before any call runs: `status` 400, 408, 413 or 503.
    using Refusal = std::function<HttpAnswer(int status, const std::string& reason)>;

    HttpServer();
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds and starts serving before it returns; answers the bound port, or 0 (logged) on failure.
    int Start(const HttpServerSettings& settings, Handler handler, Refusal refusal);
    // Stops accepting, lets the requests already read finish and their answers go out (waiting at
    // most `drainLimit`), then closes every connection. Safe to call twice.
    void Stop(std::chrono::milliseconds drainLimit);

    int Port() const;
    // Requests read whose answers have not yet been written.
    int RequestsInFlight() const;
    int OpenConnections() const;

private:
    struct Impl;
    class Connection;
    std::unique_ptr<Impl> impl_;
};

} // namespace Backend
