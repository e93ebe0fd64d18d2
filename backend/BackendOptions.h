#pragma once
// Everything the local backend service can be tuned with. The defaults are what the game uses.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace Backend {

using WallClock = std::function<std::chrono::system_clock::time_point()>;

struct BackendOptions {
    // Where the players live: a SQLite file (created with its folder's permissions when missing),
    // "sqlite:FILE", or a "postgresql://" URL of a database any number of nodes share.
    std::string databasePath = "kick_backend.sqlite";
    std::string bindAddress = "127.0.0.1";
    // The service's log file (ServiceLog): "" puts "kickbackend.log" beside a SQLite database file
    // and writes none for an in-memory or PostgreSQL store; "off" writes none.
    std::string logFile;
    // Past this size the log file becomes FILE.1 and a new one starts.
    std::uintmax_t logFileMaxBytes = 8 * 1024 * 1024;
    // 0 binds an ephemeral port; Start() returns the one chosen.
    int port = 0;

    // Title accepted by the logins. Empty accepts any non-empty title id; every title keeps its own
    // players, statistics and leaderboards.
    std::string titleId;

    std::chrono::seconds ticketLifetime = std::chrono::hours(24);

    // Token bucket per session ticket: `rateLimitBurst` calls at once, refilled at
    // `rateLimitPerSecond`. A rate of 0 or less turns the limit off.
    double rateLimitPerSecond = 10.0;
    double rateLimitBurst = 30.0;

    std::size_t maxBodyBytes = 64 * 1024;
    std::size_t maxLoginIdLength = 128;
    std::size_t maxTitleIdLength = 64;
    std::size_t maxStatisticNameLength = 128;
    std::size_t maxStatisticsPerRequest = 32;
    std::size_t maxKeyLength = 128;
    std::size_t maxValueBytes = 16 * 1024;
    std::size_t maxKeysPerRequest = 10;
    int maxLeaderboardResults = 100;

    // Group commit: writes from concurrent calls share one transaction and one flush. The writer
    // commits what has queued, waiting up to `commitWindow` for more while it holds fewer than
    // `maxWritesPerCommit`; every call is answered only once the commit holding it is on disk.
    std::chrono::microseconds commitWindow{0};
    std::size_t maxWritesPerCommit = 256;

    // Login limits, token buckets like the call rate: per login identifier (title, kind and id) and
    // per client address. A rate of 0 or less turns that limit off.
    double loginRatePerIdPerSecond = 0.2;
    double loginBurstPerId = 20.0;
    double loginRatePerAddressPerSecond = 20.0;
    double loginBurstPerAddress = 200.0;
    // Logins that find no account (a mistyped or guessed transfer code, an unknown id), per client
    // address: past the burst, every login without CreateAccount from that address is refused with
    // 429 until the bucket refills. Each node counts its own.
    double failedLoginRatePerAddressPerSecond = 1.0 / 60.0;
    double failedLoginBurstPerAddress = 10.0;
    // Live sessions one account keeps; a login past this ends the oldest.
    std::size_t maxSessionsPerAccount = 8;
    // Take the client address from X-Forwarded-For (set by a proxy in front) instead of the socket.
    bool trustForwardedFor = false;

    // Call workers: a request takes one only once it has fully arrived, for as long as its call runs.
    int workerThreads = 8;
    // Threads that read and write the connections, none of them held by a slow client.
    int networkThreads = 1;
    // From a request's first byte to its last; a request slower than this is refused with 408.
    std::chrono::milliseconds requestDeadline{10000};
    std::size_t maxHeaderBytes = 16 * 1024;
    // Connections past this are closed as they arrive.
    int maxConnections = 4096;
    // 0: every answer closes its connection, so Stop() never waits on an idle client. Above 0,
    // an idle connection stays open that long for its next call, and Stop() may wait as long.
    int keepAliveSeconds = 0;
    int keepAliveMaxRequests = 1000;

    // Time source for ticket expiry, rate limiting and stored timestamps. Called from the HTTP
    // worker threads, so it must be thread-safe. Empty means the system clock.
    WallClock clock;
};

} // namespace Backend
