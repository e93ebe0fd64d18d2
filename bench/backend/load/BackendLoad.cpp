// A load run of simulated players against the kickbackend process: every player logs in and makes
// its calls (user data and statistics writes, each remembered once the service acknowledged it),
// the service process is killed outright half-way and started again on the same database, the
// players carry on (retrying what got no answer), and at the end every acknowledged write is read
// back. Prints the calls per second, latency, answers by class, and what was lost (it should be 0).
//   bench_backend_load [PLAYERS [CALLS_PER_PLAYER [CLIENT_THREADS]]]    (default 10000 20 64)
// LOAD_URL=http://HOST:PORT plays against a deployment already serving there (nodes behind a
// proxy) instead of a process of its own; LOAD_KILL is then the shell command run half-way (such
// as killing one node), and the players carry on through the others.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "bench/LoadAverage.h"

// posix_spawn takes the environment as an argument, so the child gets this program's own.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// The service as a child process on a fixed port; Kill() is a crash, not a stop.
class ServiceProcess {
public:
    // Both values are kept for the object's whole life, so a second Start comes back on the same
    // port with the same database.
    ServiceProcess(std::string database, int port) : database_(std::move(database)), port_(port) {}
    ~ServiceProcess() { Kill(); }

    // Starts the child with its standard output on a pipe and blocks until a first line arrives.
    // The text of that line is not looked at. A child that exits without printing ends the pipe,
    // and the result is false.
    bool Start()
    {
        std::vector<std::string> arguments = {
            KICKBACKEND_PATH, "--port", std::to_string(port_), "--db", database_, "--workers", "64",
            "--keep-alive",   "30",     "--trust-proxy",       "yes"};
        // The pointers lead into the strings of arguments, so that vector must be complete before
        // they are taken and must outlive the spawn.
        std::vector<char*> argv;
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) {
            return false;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        const bool spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        // The parent has to drop its copy of the write end before it reads. While that copy is
        // open the pipe never ends, and a child that died silently would leave fgets waiting for
        // good.
        close(pipeEnds[1]);
        char line[32] = {};
        FILE* output = fdopen(pipeEnds[0], "r");
        const bool serving = spawned && output != nullptr && fgets(line, sizeof line, output) != nullptr;
        if (output != nullptr) {
            fclose(output);
        }
        return serving;
    }

    void Kill()
    {
        if (pid_ > 0) {
            // SIGKILL cannot be caught, so the service gets no chance to flush or close anything.
            // Waiting for it removes the zombie and makes sure the process is gone before Start is
            // called again, and the -1 turns a further Kill, such as the destructor's, into a
            // no-op.
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

private:
    std::string database_;
    int port_;
    pid_t pid_ = -1;
};

// Shared by all client threads: the counters are atomic and the latency list has its own mutex. A
// call here is one attempt, so a request that is retried twice counts three times, and each
// attempt lands in exactly one of the four classes below it.
struct Totals {
    std::atomic<long> calls{0};
    std::atomic<long> ok{0};
    std::atomic<long> clientErrors{0};
    std::atomic<long> serverErrors{0};
    std::atomic<long> noAnswer{0};
    std::mutex latencyMutex;
    std::vector<double> latencyMs;
};

// What the service acknowledged for one player.
struct Expected {
    // Stays empty when the login failed, which is how CheckOne and the final count recognise such
    // a player.
    std::string ticket;
    // Holds the last acknowledged value of each key, since a later write to the same key replaces
    // the earlier one here as well.
    std::map<std::string, std::string> data;
    std::map<std::string, int> statistics;
};

// One HTTP client, owned by one thread and used for many players in turn. Who is playing is
// decided only by the headers passed to Call.
class Player {
public:
    Player(const std::string& host, int port, Totals& totals) : http_(host, port), totals_(totals)
    {
        http_.set_keep_alive(true);
        http_.set_tcp_nodelay(true);
        http_.set_read_timeout(30, 0);
        // A short connection limit lets an attempt against a dead host fail soon, so that many
        // tries fit into the 60 seconds Call allows.
        http_.set_connection_timeout(2, 0);
    }

    // Posts until the service answers (the process may be down for a moment); null on an error answer.
    nlohmann::json Call(const std::string& call, const nlohmann::json& body, const httplib::Headers& headers)
    {
        // The limit covers all attempts together but is tested only before each one, so an attempt
        // begun in the last second can still run on to its own timeout.
        const auto giveUpAt = Clock::now() + std::chrono::seconds(60);
        while (Clock::now() < giveUpAt) {
            const auto started = Clock::now();
            auto result = http_.Post(("/Client/" + call).c_str(), headers, body.dump(), "application/json");
            ++totals_.calls;
            if (!result) {
                ++totals_.noAnswer;
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                continue;
            }
            // Measured from the start of this attempt, so neither the pauses nor earlier failed
            // attempts are part of it. Every answered attempt is recorded, whatever its status.
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
            {
                std::lock_guard lock(totals_.latencyMutex);
                totals_.latencyMs.push_back(ms);
            }
            if (result->status == 200) {
                ++totals_.ok;
                // An answer without a data member yields null here, which callers treat like an
                // error.
                return nlohmann::json::parse(result->body)["data"];
            }
            if (result->status >= 500) {
                ++totals_.serverErrors;
            } else {
                ++totals_.clientErrors;
                // 429 counts as a client error but is tried again after the pause, as a 5xx is.
                // Any other status below 500 would come back the same, so it is reported and ends
                // the call.
                if (result->status != 429) {
                    std::fprintf(stderr, "%s answered %d: %s\n", call.c_str(), result->status, result->body.c_str());
                    return nullptr;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return nullptr;
    }

private:
    httplib::Client http_;
    Totals& totals_;
};

// Sorts the caller's vector in place, so no thread may still be adding to it. The rank is rounded
// down: the 0.50 point of 4 values is 0.50 * 3 = 1.5, hence index 1.
double Percentile(std::vector<double>& values, double fraction)
{
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1))];
}

// The address a proxy in front would report for this player (a documentation range: only a header).
std::string ForwardedFor(int player)
{
    // Player 251 gets 251 / 250 = 1 as the third part and 251 % 250 + 1 = 2 as the last, which
    // therefore stays within 1 to 250.
    return "198.18." + std::to_string(player / 250) + "." + std::to_string(player % 250 + 1);
}

// Logs one player in and then alternates between the two kinds of write. Only what was
// acknowledged goes into expected, so a refused or unanswered write is never demanded back later.
void PlayOne(Player& client, int index, int callsPerPlayer, Expected& expected)
{
    const httplib::Headers from = {{"X-Forwarded-For", ForwardedFor(index)}};
    const nlohmann::json login = client.Call(
        "LoginWithCustomID",
        {{"TitleId", "KICK0"}, {"CustomId", "load-" + std::to_string(index)}, {"CreateAccount", true}}, from);
    if (login.is_null()) {
        return;
    }
    expected.ticket = login["SessionTicket"];
    const httplib::Headers auth = {{"X-Authorization", expected.ticket}};
    // The login was the first call, so 20 calls leave 19 writes: 10 of user data on the odd
    // numbers and 9 of statistics on the even ones.
    for (int call = 1; call < callsPerPlayer; ++call) {
        if (call % 2 == 1) {
            // Keys come round again on purpose of the check: calls 1 and 11 both write slot_1,
            // with different values, so an old value left in place is noticed as well as a missing
            // one.
            const std::string key = "slot_" + std::to_string(call % 5);
            const std::string value = "v" + std::to_string(call) + "-" + std::to_string(index);
            if (!client.Call("UpdateUserData", {{"Data", {{key, value}}}}, auth).is_null()) {
                expected.data[key] = value;
            }
        } else {
            const std::string name = "stat_" + std::to_string(call % 7);
            // Grows with each call, so two writes to one name never agree: for player 3, calls 2
            // and 16 both set stat_2, to 302 and then 316.
            const int value = index * 100 + call;
            // The extra pair of braces makes Statistics an array holding one object, whereas Data
            // above is a plain object.
            if (!client
                     .Call("UpdatePlayerStatistics", {{"Statistics", {{{"StatisticName", name}, {"Value", value}}}}},
                           auth)
                     .is_null()) {
                expected.statistics[name] = value;
            }
        }
    }
}

// Counts the acknowledged writes the service no longer holds.
long CheckOne(Player& client, const Expected& expected)
{
    if (expected.ticket.empty()) {
        return 0;
    }
    long lost = 0;
    const httplib::Headers auth = {{"X-Authorization", expected.ticket}};
    const nlohmann::json data = client.Call("GetUserData", nlohmann::json::object(), auth);
    for (const auto& [key, value] : expected.data) {
        // The null test comes first: if the read itself failed, every expected key counts as lost.
        lost += data.is_null() || !data["Data"].contains(key) || data["Data"][key]["Value"] != value ? 1 : 0;
    }
    const nlohmann::json statistics = client.Call("GetPlayerStatistics", nlohmann::json::object(), auth);
    // The answer is a list, so it is indexed by name first. After a failed read the map stays
    // empty and all expected statistics count as lost.
    std::map<std::string, int> held;
    if (!statistics.is_null()) {
        for (const auto& entry : statistics["Statistics"]) {
            held[entry["StatisticName"]] = entry["Value"];
        }
    }
    for (const auto& [name, value] : expected.statistics) {
        lost += held.count(name) == 0 || held[name] != value ? 1 : 0;
    }
    return lost;
}

} // namespace

int main(int argc, char** argv)
{
    const int players = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
    // Two is the least that makes sense, the login and one write. Text that is no number becomes 0
    // in atoi and is raised to the minimum.
    const int callsPerPlayer = argc > 2 ? std::max(2, std::atoi(argv[2])) : 20;
    const int threads = argc > 3 ? std::max(1, std::atoi(argv[3])) : 64;

    std::random_device seed;
    // The random name keeps runs on one machine from sharing a database, and the port is drawn
    // from 20000 to 39999 for the same reason.
    const auto folder = std::filesystem::temp_directory_path() / ("kick-backend-load-" + std::to_string(seed()));
    std::filesystem::create_directories(folder);
    int port = 20000 + static_cast<int>(seed() % 20000);
    std::string host = "127.0.0.1";
    const char* url = std::getenv("LOAD_URL");
    const char* killCommand = std::getenv("LOAD_KILL");
    if (url != nullptr) {
        const std::string text = url;
        const std::size_t hostStart = text.find("://") == std::string::npos ? 0 : text.find("://") + 3;
        const std::size_t colon = text.rfind(':');
        host = text.substr(hostStart, colon - hostStart);
        port = std::atoi(text.c_str() + colon + 1);
    }
    // Also constructed when LOAD_URL is set, but then never started, so its Kill calls do nothing.
    ServiceProcess service((folder / "players.sqlite").string(), port);
    if (url == nullptr && !service.Start()) {
        std::fprintf(stderr, "the service did not start on port %d\n", port);
        return 1;
    }

    Totals totals;
    // Sized once before the threads start and never resized, so each thread can write its own
    // player's element without a lock.
    std::vector<Expected> expected(static_cast<std::size_t>(players));
    std::atomic<int> next{0};
    std::atomic<int> finished{0};
    const double loadBefore = Bench::LoadAverage();
    const auto started = Clock::now();
    std::vector<std::thread> clients;
    for (int t = 0; t < threads; ++t) {
        clients.emplace_back([&] {
            Player client(host, port, totals);
            // The shared counter hands every index to exactly one thread, and a thread stops when
            // it draws one past the last player.
            for (int i = next++; i < players; i = next++) {
                PlayOne(client, i, callsPerPlayer, expected[static_cast<std::size_t>(i)]);
                ++finished;
            }
        });
    }
    // Half-way, the process dies as a crash would, and comes back on the same database.
    while (finished < players / 2) {
        // Players whose login failed count as finished too, so this wait ends even if the service
        // refuses them. With a single player the half is 0 and the kill follows at once.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    bool restarted = false;
    if (url == nullptr) {
        // The client threads are not paused, so calls in flight lose their answer and go through
        // the retry loop in Call until Start has the service back.
        service.Kill();
        restarted = service.Start();
    } else if (killCommand != nullptr) {
        restarted = std::system(killCommand) == 0;
    }
    // After the joins nothing writes to expected any more, so it can be read without a lock.
    for (auto& client : clients) {
        client.join();
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    const double loadAfter = Bench::LoadAverage();

    long lost = 0;
    {
        Player checker(host, port, totals);
        for (const Expected& player : expected) {
            lost += CheckOne(checker, player);
        }
    }
    long acknowledged = 0;
    long loggedIn = 0;
    for (const Expected& player : expected) {
        // Distinct keys, not calls: the 19 writes of a default player touch 5 slots and 7
        // statistics, so at most 12 are counted.
        acknowledged += static_cast<long>(player.data.size() + player.statistics.size());
        loggedIn += player.ticket.empty() ? 0 : 1;
    }
    if (url == nullptr) {
        std::printf("load: %d players x %d calls, %d client threads, one service process killed and restarted "
                    "half-way (%s)\n",
                    players, callsPerPlayer, threads, restarted ? "restarted" : "DID NOT RESTART");
    } else {
        std::printf("load: %d players x %d calls, %d client threads against %s; half-way: %s\n", players,
                    callsPerPlayer, threads, url,
                    killCommand == nullptr ? "nothing" : (restarted ? killCommand : "THE KILL COMMAND FAILED"));
    }
    std::printf("  %.1f s, %.0f calls/s, p50 %.2f ms, p99 %.2f ms, machine load %.1f -> %.1f on %u hardware threads\n",
                seconds, static_cast<double>(totals.calls) / seconds, Percentile(totals.latencyMs, 0.50),
                Percentile(totals.latencyMs, 0.99), loadBefore, loadAfter, std::thread::hardware_concurrency());
    std::printf("  answers: %ld ok, %ld 4xx, %ld 5xx, %ld calls without an answer (the process was down)\n",
                totals.ok.load(), totals.clientErrors.load(), totals.serverErrors.load(), totals.noAnswer.load());
    std::printf("  players logged in %ld of %d; acknowledged distinct writes %ld; lost %ld\n", loggedIn, players,
                acknowledged, lost);
    // The process must be gone before its database folder is removed. The error code overload does
    // not throw, so a failed clean-up leaves the exit code alone.
    service.Kill();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    // Calls without an answer do not fail the run, since the kill itself causes them, but a single
    // 5xx, lost write or missing login does.
    return lost == 0 && totals.serverErrors == 0 && loggedIn == players ? 0 : 1;
}
