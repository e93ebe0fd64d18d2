// kickbackend: the local game-backend service as its own process.
//   kickbackend [--port N] [--db FILE | --store LOCATION] [--bind ADDR] [--title TITLE_ID] [--workers N]
//               [--network-threads N] [--keep-alive SECONDS] [--commit-window-us N] [--trust-proxy yes|no]
// Prints the bound port on one line once it serves; SIGTERM or SIGINT stop it cleanly (exit 0)
// once the calls in flight have been answered.
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include <pthread.h>

#include "backend/LocalBackendService.h"

namespace {

constexpr int kExitUsage = 2;

void PrintUsage() {
    std::cerr << "usage: kickbackend [--port N] [--db FILE | --store LOCATION] [--bind ADDR] [--title TITLE_ID] [--workers N]\n"
                 "                   [--network-threads N] [--keep-alive SECONDS] [--commit-window-us N]\n"
                 "                   [--trust-proxy yes|no]\n"
                 "  --port N              port to listen on, 0 for any free one (default 0)\n"
                 "  --db FILE             player database (default kick_backend.sqlite)\n"
                 "  --store LOCATION      sqlite:FILE, or postgresql://... for a database several nodes share\n"
                 "  --bind ADDR           address to listen on (default 127.0.0.1)\n"
                 "  --title TITLE_ID      accept only this title id (default: any)\n"
                 "  --workers N           calls run at once (default 8)\n"
                 "  --network-threads N   threads serving the connections (default 1)\n"
                 "  --keep-alive SECONDS  keep idle connections open this long (default 0: close)\n"
                 "  --commit-window-us N  how long the writer waits for more writes to commit together (default 0)\n"
                 "  --trust-proxy yes|no  count logins by X-Forwarded-For, for a proxy in front (default no)\n";
}

std::optional<int> ParseNumber(std::string_view text, int min, int max) {
    int number = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || number < min || number > max) {
        return std::nullopt;
    }
    return number;
}

std::optional<int> ParsePort(std::string_view text) {
    return ParseNumber(text, 0, 65535);
}

// Fills `options` from the command line; false on anything it does not understand.
bool ParseArguments(int argc, char** argv, Backend::BackendOptions& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        if (i + 1 >= argc) {
            return false;
        }
        const std::string_view value = argv[++i];
        if (flag == "--port") {
            const auto port = ParsePort(value);
            if (!port) {
                return false;
            }
            options.port = *port;
        } else if ((flag == "--db" || flag == "--store") && !value.empty()) {
            options.databasePath = value;
        } else if (flag == "--bind" && !value.empty()) {
            options.bindAddress = value;
        } else if (flag == "--title" && !value.empty()) {
            options.titleId = value;
        } else if (flag == "--workers" || flag == "--network-threads" || flag == "--keep-alive" ||
                   flag == "--commit-window-us") {
            const auto number = ParseNumber(value, flag == "--workers" || flag == "--network-threads" ? 1 : 0,
                                            flag == "--commit-window-us" ? 1000000 : 1024);
            if (!number) {
                return false;
            }
            if (flag == "--workers") {
                options.workerThreads = *number;
            } else if (flag == "--network-threads") {
                options.networkThreads = *number;
            } else if (flag == "--keep-alive") {
                options.keepAliveSeconds = *number;
            } else {
                options.commitWindow = std::chrono::microseconds(*number);
            }
        } else if (flag == "--trust-proxy" && (value == "yes" || value == "no")) {
            options.trustForwardedFor = value == "yes";
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    Backend::BackendOptions options;
    if (!ParseArguments(argc, argv, options)) {
        PrintUsage();
        return kExitUsage;
    }

    // Blocked before any thread starts, so every worker inherits the mask and the signals wait for
    // sigwait below instead of interrupting a request.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    Backend::LocalBackendService service;
    const int port = service.Start(options);
    if (port == 0) {
        return 1;
    }
    std::cout << port << std::endl;

    int received = 0;
    sigwait(&stopSignals, &received);
    service.Stop();
    return 0;
}
