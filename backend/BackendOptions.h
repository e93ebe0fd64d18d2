#pragma once
// Everything the local backend service can be tuned with. The defaults are what the game uses.
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

namespace Backend {

using WallClock = std::function<std::chrono::system_clock::time_point()>;

struct BackendOptions {
    // SQLite file; created with its folder's permissions when missing.
    std::string databasePath = "kick_backend.sqlite";
    std::string bindAddress = "127.0.0.1";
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

    // HTTP worker threads; each open connection holds one while it lives.
    int workerThreads = 4;
    // 0: every answer closes its connection, so Stop() never waits on an idle client. Above 0,
    // an idle connection stays open that long for its next call, and Stop() may wait as long.
    int keepAliveSeconds = 0;
    int keepAliveMaxRequests = 1000;

    // Time source for ticket expiry, rate limiting and stored timestamps. Called from the HTTP
    // worker threads, so it must be thread-safe. Empty means the system clock.
    WallClock clock;
};

} // namespace Backend
