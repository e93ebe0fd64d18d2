// kickbackend: the local game-backend service as its own process.
//   kickbackend [--port N] [--db FILE | --store LOCATION] [--bind ADDR] [--title TITLE_ID] [--workers N]
//               [--network-threads N] [--keep-alive SECONDS] [--commit-window-us N] [--trust-proxy yes|no]
//               [--limits on|off] [--log FILE|off]
//   kickbackend migrate --from sqlite:FILE --to postgresql://...
//   kickbackend --help | --version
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

#include "app/Version.h"
#include "backend/BackendStore.h"
#include "backend/LocalBackendService.h"
#include "backend/StoreMigration.h"

namespace {

// Returned together with the usage text on stderr for a command line that cannot be read; 1 is
// kept for a migration or service start that failed.
constexpr int kExitUsage = 2;

// Takes the stream because --help writes to stdout, while a bad command line writes to stderr and
// leaves stdout free for the port. The defaults quoted in the text are typed by hand, so a change
// in BackendOptions has to be repeated here.
void PrintUsage(std::ostream& out)
{
    out << "usage: kickbackend [--port N] [--db FILE | --store LOCATION] [--bind ADDR] [--title TITLE_ID] [--workers N]\n"
           "                   [--network-threads N] [--keep-alive SECONDS] [--commit-window-us N]\n"
           "                   [--trust-proxy yes|no] [--limits on|off] [--log FILE|off]\n"
           "  --port N              port to listen on, 0 for any free one (default 0)\n"
           "  --db FILE             player database (default kick_backend.sqlite)\n"
           "  --store LOCATION      sqlite:FILE, or postgresql://... for a database several nodes share\n"
           "  --bind ADDR           address to listen on (default 127.0.0.1)\n"
           "  --title TITLE_ID      accept only this title id (default: any)\n"
           "  --workers N           calls run at once (default 8)\n"
           "  --network-threads N   threads serving the connections (default 1)\n"
           "  --keep-alive SECONDS  keep idle connections open this long (default 0: close)\n"
           "  --commit-window-us N  how long the writer waits for more writes to commit together (default 0)\n"
           "  --trust-proxy yes|no  count logins by X-Forwarded-For, for a proxy in front (default no)\n"
           "  --limits on|off       call and login rate limits; off for benchmarks or a proxy that limits (default on)\n"
           "  --log FILE|off        the service's log file (default kickbackend.log beside a SQLite database)\n"
           "       kickbackend migrate --from LOCATION --to LOCATION\n"
           "  copies every account, statistic and user-data key from one store to another\n"
           "  --help                print this help and exit\n"
           "  --version             print the version and exit\n";
}

// --help or --version anywhere on the line is answered instead of serving.
enum class Request { Serve, Help, Version };

// The first of the two flags wins. Values are not told apart from flags, so "--db --help" prints
// the help, and so does "migrate --help", because main asks here before it looks for the
// subcommand.
Request FindRequest(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        if (flag == "--help") {
            return Request::Help;
        }
        if (flag == "--version") {
            return Request::Version;
        }
    }
    return Request::Serve;
}

// Accepts a whole decimal number within min..max, both ends included. The result is optional
// because 0 is a valid answer for several flags and could not signal failure.
std::optional<int> ParseNumber(std::string_view text, int min, int max)
{
    int number = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars reports empty or overflowing text through error, but stops quietly at the first
    // foreign character: "80x" parses as 80 with end on the x, so only the end check rejects it.
    if (error != std::errc() || end != text.data() + text.size() || number < min || number > max) {
        return std::nullopt;
    }
    return number;
}

std::optional<int> ParsePort(std::string_view text) { return ParseNumber(text, 0, 65535); }

// Fills `options` from the command line; false on anything it does not understand.
bool ParseArguments(int argc, char** argv, Backend::BackendOptions& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        // Each flag handled here takes a value, so one left at the end of the line is an error.
        if (i + 1 >= argc) {
            return false;
        }
        // Advancing i here consumes the value, so the loop's own step lands on the next flag.
        const std::string_view value = argv[++i];
        if (flag == "--port") {
            const auto port = ParsePort(value);
            if (!port) {
                return false;
            }
            options.port = *port;
        } else if ((flag == "--db" || flag == "--store") && !value.empty()) {
            // Both flags write the same field, so the last one given wins. An empty value fails
            // the condition and drops to the final else, which rejects the line.
            options.databasePath = value;
        } else if (flag == "--log" && !value.empty()) {
            options.logFile = value;
        } else if (flag == "--bind" && !value.empty()) {
            options.bindAddress = value;
        } else if (flag == "--title" && !value.empty()) {
            options.titleId = value;
        } else if (flag == "--workers" || flag == "--network-threads" || flag == "--keep-alive" ||
                   flag == "--commit-window-us") {
            // Thread counts run from 1 to 1024, as zero threads could do no work; keep-alive runs
            // from 0 to 1024 seconds, and the commit window from 0 to 1000000 microseconds, one
            // second.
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
        } else if (flag == "--limits" && (value == "on" || value == "off")) {
            // Only "off" changes anything, since the defaults already limit. A rate of 0 turns a
            // limit off, so the burst sizes can stay as they are; a rate limit added to
            // BackendOptions needs its line here too.
            if (value == "off") {
                options.rateLimitPerSecond = 0;
                options.loginRatePerIdPerSecond = 0;
                options.loginRatePerAddressPerSecond = 0;
                options.failedLoginRatePerAddressPerSecond = 0;
            }
        } else {
            return false;
        }
    }
    return true;
}

// kickbackend migrate --from LOCATION --to LOCATION
int Migrate(int argc, char** argv)
{
    std::string from;
    std::string to;
    // Starts at 2 to skip the program name and "migrate", then steps over flag and value pairs.
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string_view flag = argv[i];
        if (flag == "--from") {
            from = argv[i + 1];
        } else if (flag == "--to") {
            to = argv[i + 1];
        } else {
            // Emptying `from` sends an unknown flag into the usage check below, and leaving the
            // loop keeps a later --from from filling it again.
            from.clear();
            break;
        }
    }
    // A complete line has an even argc: program, "migrate" and two pairs make 6. The loop never
    // looks at a lone trailing word, so "--from a --to b --from", with argc 7, is caught only by
    // the parity test.
    if (from.empty() || to.empty() || argc % 2 != 0) {
        PrintUsage(std::cerr);
        return kExitUsage;
    }
    // Opening either store or copying may throw; the message goes to stderr and the exit code
    // becomes 1, so the summary on stdout appears only after Copy has returned.
    try {
        const auto source = Backend::BackendStore::Open(from);
        const auto target = Backend::BackendStore::Open(to);
        const Backend::MigrationCount count = Backend::StoreMigration::Copy(*source, *target);
        std::cout << "migrated " << count.players << " players, " << count.statistics << " statistics, "
                  << count.dataKeys << " user-data keys from " << Backend::BackendStore::Describe(from) << " to "
                  << Backend::BackendStore::Describe(to) << std::endl;
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "kickbackend migrate: " << error.what() << "\n";
        return 1;
    }
}

} // namespace

int main(int argc, char** argv)
{
    switch (FindRequest(argc, argv)) {
    case Request::Help: PrintUsage(std::cout); return 0;
    case Request::Version: std::cout << "kickbackend " << KICK_VERSION_TEXT << "\n"; return 0;
    case Request::Serve: break;
    }
    // The subcommand counts only as the first argument. It runs before the signals are blocked
    // below, so SIGINT is not held back during a copy.
    if (argc > 1 && std::string_view(argv[1]) == "migrate") {
        return Migrate(argc, argv);
    }
    Backend::BackendOptions options;
    if (!ParseArguments(argc, argv, options)) {
        PrintUsage(std::cerr);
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
    // Port 0 in the options asks for any free port, but 0 returned from Start means the service is
    // not running.
    if (port == 0) {
        return 1;
    }
    // endl flushes, which matters when stdout is a pipe: the thread blocks in sigwait next, and a
    // buffered port number would not reach the reader until exit.
    std::cout << port << std::endl;

    int received = 0;
    // Sleeps until one of the two signals is pending. Which one arrived is not looked at, as both
    // lead to the same orderly stop.
    sigwait(&stopSignals, &received);
    service.Stop();
    return 0;
}
