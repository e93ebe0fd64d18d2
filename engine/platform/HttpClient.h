#pragma once
// Asynchronous HTTP POST requests. Post returns at once; the transfers run on the client's own
// worker thread; every callback runs on the thread that calls Poll() (the main thread, at stage 3 of
// the frame through HttpSystem), never anywhere else and never after Shutdown or destruction.
//
// Every request verifies the TLS peer and host name, speaks only http/https, follows no redirect,
// has a time-out, and caps the answer's body (a larger one fails as "response too large").
// Header values are never logged (they carry session tickets); failures are logged with the URL
// without its query.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/HttpResponse.h"

namespace Engine {

struct HttpHeader {
    std::string name;
    std::string value;
};
using HttpHeaders = std::vector<HttpHeader>;

class HttpClient {
public:
    using RequestId = std::uint64_t; // 0 is never a valid request
    using Callback = std::function<void(const HttpResponse&)>;

    struct Options {
        double defaultTimeoutSeconds = 10.0;
        std::size_t maxResponseBytes = std::size_t{1} << 20;
        std::string userAgent = "kickgame/1.0";
    };

    HttpClient();
    explicit HttpClient(Options options);
    ~HttpClient(); // Shutdown()
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Opens and initialises the HTTP library, once for the process, from any thread; false (logged)
    // when it cannot. The first client opens it otherwise, on the thread that makes the client;
    // calling this earlier on a worker takes that wait off the thread that makes it.
    static bool OpenLibrary();

    // Sends `body` to `url`. Without a Content-Type header, "application/json" is sent. A
    // timeoutSeconds <= 0 takes the default. The callback runs exactly once, inside a later Poll(),
    // unless the request is cancelled or the client shut down first. Returns 0 after Shutdown.
    RequestId Post(std::string url, HttpHeaders headers, std::string body, double timeoutSeconds, Callback callback);
    RequestId Post(std::string url, HttpHeaders headers, std::string body, Callback callback);

    // Runs the callbacks of the requests finished since the last call, on the calling thread.
    void Poll();
    // Drops the request: its transfer is aborted and its callback never runs.
    void Cancel(RequestId id);
    // Aborts every transfer, stops the worker and forgets every callback without running it.
    void Shutdown();

    // Requests whose callback has not run yet (in flight or finished and waiting for Poll).
    std::size_t PendingCount() const;
    // Finished requests waiting for Poll (safe to ask from any thread).
    std::size_t ReadyCount() const;
    const Options& GetOptions() const { return options_; }

private:
    class Worker;

    Options options_;
    std::unique_ptr<Worker> worker_;
    std::vector<std::pair<RequestId, Callback>> callbacks_; // main thread only, in posting order
    std::vector<std::pair<RequestId, HttpResponse>> delivering_;
    RequestId nextId_ = 1;
    bool polling_ = false;
    bool shutDown_ = false;
};

} // namespace Engine
