#pragma once
// The local game-backend service: answers the hosted service's client calls (logins, statistics,
// user data, leaderboards) over HTTP on its own threads, with the players kept in SQLite or in a
// PostgreSQL database several services share (see BackendStore::Open). Slow
// clients hold no thread: connections are served asynchronously and only whole requests run.
//
//   Backend::LocalBackendService service;
//   Backend::BackendOptions options;
//   options.databasePath = "players.sqlite";
//   const int port = service.Start(options);   // 0: failed, the reason is in the log
//   // ... POST http://127.0.0.1:<port>/Client/LoginWithCustomID ...
//   service.Stop();                            // also done by the destructor
//
// Start and Stop are for one owning thread; the requests are served on the service's own workers.
#include <memory>
#include <string>

#include "backend/BackendOptions.h"

namespace Backend {

class ServiceLog;

class LocalBackendService {
public:
    LocalBackendService();
    ~LocalBackendService();
    LocalBackendService(const LocalBackendService&) = delete;
    LocalBackendService& operator=(const LocalBackendService&) = delete;

    // Opens the database, binds `options.bindAddress` on `options.port` (0: an ephemeral port) and
    // starts serving before it returns. Answers the bound port, or 0 when the database cannot be
    // opened or the address cannot be bound. Starting a running service is a programmer error.
    int Start(const BackendOptions& options);
    // Stops accepting, finishes the calls in flight (their answers go out) and closes the database.
    // Safe to call twice.
    void Stop();

    bool IsRunning() const;
    // Requests read whose answers have not gone out yet; Stop() waits for them.
    int RequestsInFlight() const;
    // The bound port while running, else 0.
    int Port() const;
    // "http://127.0.0.1:<port>", the base the client's calls go to; empty while stopped.
    std::string BaseUrl() const;

private:
    void OpenLog(const BackendOptions& options);

    struct Impl;
    std::unique_ptr<Impl> impl_;
    // Outlives impl_, so the last lines of a stop are in the file too.
    std::unique_ptr<ServiceLog> log_;
};

} // namespace Backend
