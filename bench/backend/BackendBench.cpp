// Throughput and latency of the local backend service: 64 concurrent clients over loopback, each
// with its own keep-alive connection, doing what the game does (device logins, the statistics push
// of every save) plus a leaderboard read. Prints requests/s and p50/p99 latency per call.
// BENCH_DB=:memory: runs the same calls on an in-memory database, which leaves out the disk.
// Writes share commits (group commit); BENCH_COMMIT_WINDOW_US makes the writer wait that long for more.
// BENCH_STORE=postgresql://... runs the in-process service on that database instead of a file;
// BENCH_URL=http://HOST:PORT runs the calls against a deployment already serving there (such as
// nodes behind a proxy, started with their limits off) instead of a service of its own.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "backend/LocalBackendService.h"
#include "bench/LoadAverage.h"
#include "engine/core/Log.h"

namespace {

int EnvInt(const char* name, int fallback)
{
    const char* text = std::getenv(name);
    return text != nullptr && std::atoi(text) > 0 ? std::atoi(text) : fallback;
}

// BENCH_CLIENTS=256 runs the same calls with more clients at once.
const int kClients = EnvInt("BENCH_CLIENTS", 64);
const int kCallsPerClient = EnvInt("BENCH_CALLS", 250);

std::string g_host = "127.0.0.1";
int g_port = 0;
std::atomic<int> g_nextDevice{0};

// Per-thread latency slices: each client writes only its own row during the timed loop; thread 0
// reads them all once the loop's closing barrier has passed.
std::vector<std::vector<double>> g_latencyMs;

struct Client {
    explicit Client(int port) : http(g_host, port)
    {
        http.set_keep_alive(true);
        http.set_tcp_nodelay(true);
    }

    // Posts a call; answers the parsed data, or null (and records the failure) when it fails.
    nlohmann::json Post(const std::string& call, const nlohmann::json& body, const std::string& ticket = "")
    {
        httplib::Headers headers;
        if (!ticket.empty()) {
            headers.emplace("X-Authorization", ticket);
        }
        auto result = http.Post(("/Client/" + call).c_str(), headers, body.dump(), "application/json");
        if (!result || result->status != 200) {
            if (failures++ == 0) {
                std::fprintf(stderr, "%s: %s\n", call.c_str(),
                             result ? result->body.c_str() : httplib::to_string(result.error()).c_str());
            }
            return nullptr;
        }
        return nlohmann::json::parse(result->body)["data"];
    }

    httplib::Client http;
    int failures = 0;
};

std::string NewDeviceId() { return "bench-device-" + std::to_string(g_nextDevice++); }

nlohmann::json DeviceLogin(const std::string& deviceId)
{
    return {{"TitleId", "KICK0"},
            {"AndroidDeviceId", deviceId},
            {"OS", "Android 14"},
            {"AndroidDevice", "Bench"},
            {"CreateAccount", true}};
}

nlohmann::json SavePush(int seed)
{
    nlohmann::json statistics = nlohmann::json::array();
    for (const char* name :
         {"top_distance", "top_height", "top_speed", "top_accuracy", "level_power", "level_bounce", "level_player"}) {
        statistics.push_back({{"StatisticName", name}, {"Value", seed % 5000}});
    }
    return {{"Statistics", std::move(statistics)}};
}

double Percentile(std::vector<double>& sorted, double fraction)
{
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1));
    return sorted[index];
}

// Runs `call` once per iteration on this thread's client, timing each call.
template <typename Call>
void TimedLoop(benchmark::State& state, Client& client, Call call)
{
    if (state.thread_index() == 0) {
        g_latencyMs.assign(static_cast<std::size_t>(state.threads()),
                           std::vector<double>(static_cast<std::size_t>(state.max_iterations), 0.0));
    }
    std::size_t i = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        call(i);
        const auto end = std::chrono::steady_clock::now();
        g_latencyMs[static_cast<std::size_t>(state.thread_index())][i++] =
            std::chrono::duration<double, std::milli>(end - start).count();
    }
    state.SetItemsProcessed(state.iterations());
    if (client.failures > 0) {
        state.SkipWithError("some calls failed");
    }
    if (state.thread_index() == 0) {
        std::vector<double> all;
        for (const auto& row : g_latencyMs) {
            all.insert(all.end(), row.begin(), row.end());
        }
        std::sort(all.begin(), all.end());
        state.counters["p50_ms"] = Percentile(all, 0.50);
        state.counters["p99_ms"] = Percentile(all, 0.99);
    }
}

// A first login from a new device: the account is created (the reference figure's case).
void BM_DeviceRegistration(benchmark::State& state)
{
    Client client(g_port);
    std::vector<std::string> devices;
    for (int i = 0; i < kCallsPerClient; ++i) {
        devices.push_back(NewDeviceId());
    }
    TimedLoop(state, client, [&](std::size_t i) { client.Post("LoginWithAndroidDeviceID", DeviceLogin(devices[i])); });
}

// A login of a device whose account exists: the game's every start.
void BM_DeviceLogin(benchmark::State& state)
{
    Client client(g_port);
    const std::string device = NewDeviceId();
    client.Post("LoginWithAndroidDeviceID", DeviceLogin(device));
    TimedLoop(state, client, [&](std::size_t) { client.Post("LoginWithAndroidDeviceID", DeviceLogin(device)); });
}

// The seven statistics every save pushes.
void BM_UpdateStatistics(benchmark::State& state)
{
    Client client(g_port);
    const nlohmann::json login = client.Post("LoginWithAndroidDeviceID", DeviceLogin(NewDeviceId()));
    const std::string ticket = login.is_null() ? "" : login["SessionTicket"].get<std::string>();
    TimedLoop(state, client, [&](std::size_t i) {
        client.Post("UpdatePlayerStatistics", SavePush(static_cast<int>(i) + state.thread_index()), ticket);
    });
}

// The top ten of the distance board.
void BM_GetLeaderboard(benchmark::State& state)
{
    Client client(g_port);
    const nlohmann::json login = client.Post("LoginWithAndroidDeviceID", DeviceLogin(NewDeviceId()));
    const std::string ticket = login.is_null() ? "" : login["SessionTicket"].get<std::string>();
    const nlohmann::json request = {{"StatisticName", "top_distance"}, {"MaxResultsCount", 10}};
    TimedLoop(state, client, [&](std::size_t) { client.Post("GetLeaderboard", request, ticket); });
}

#define KICK_BACKEND_BENCH(fn)                                                                                         \
    BENCHMARK(fn)->Threads(kClients)->Iterations(kCallsPerClient)->UseRealTime()->Unit(benchmark::kMillisecond)

KICK_BACKEND_BENCH(BM_DeviceRegistration);
KICK_BACKEND_BENCH(BM_DeviceLogin);
KICK_BACKEND_BENCH(BM_UpdateStatistics);
KICK_BACKEND_BENCH(BM_GetLeaderboard);

// The store's commits, from the service's own metrics: how many writes each flush carried.
void PrintCommits()
{
    httplib::Client http(g_host, g_port);
    const auto metrics = http.Get("/metrics");
    if (!metrics) {
        return;
    }
    double writes = 0;
    double commits = 0;
    std::istringstream lines(metrics->body);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("kick_backend_store_commit_writes_sum ")) {
            writes = std::stod(line.substr(line.find(' ') + 1));
        } else if (line.starts_with("kick_backend_store_commit_writes_count ")) {
            commits = std::stod(line.substr(line.find(' ') + 1));
        }
    }
    std::printf("store: %.0f writes in %.0f commits (%.1f writes per flush)\n", writes, commits,
                commits > 0 ? writes / commits : 0.0);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    Engine::Log::SetConsoleLevel(Engine::LogLevel::Warning);

    std::random_device seed;
    const auto folder = std::filesystem::temp_directory_path() / ("kick-backend-bench-" + std::to_string(seed()));
    std::filesystem::create_directories(folder);
    Backend::BackendOptions options;
    options.databasePath = std::getenv("BENCH_DB") ? std::getenv("BENCH_DB") : (folder / "players.sqlite").string();
    if (const char* store = std::getenv("BENCH_STORE")) {
        options.databasePath = store;
    }
    options.workerThreads = kClients;
    // The limiter runs on every call but never refuses one here.
    options.rateLimitPerSecond = 1e9;
    options.rateLimitBurst = 1e9;
    // Every bench device logs in from loopback, far past what one player's address would.
    options.loginRatePerAddressPerSecond = 0;
    options.loginRatePerIdPerSecond = 0;
    // The clients keep their connections, as a proxy in front of the service would.
    options.keepAliveSeconds = 30;
    if (const char* window = std::getenv("BENCH_COMMIT_WINDOW_US")) {
        options.commitWindow = std::chrono::microseconds(std::atoi(window));
    }

    int status = 0;
    {
        Backend::LocalBackendService service;
        const char* url = std::getenv("BENCH_URL");
        if (url != nullptr) {
            // "http://HOST:PORT"
            const std::string text = url;
            const std::size_t hostStart = text.find("://") == std::string::npos ? 0 : text.find("://") + 3;
            const std::size_t colon = text.rfind(':');
            g_host = text.substr(hostStart, colon - hostStart);
            g_port = std::atoi(text.c_str() + colon + 1);
        } else {
            g_port = service.Start(options);
        }
        if (g_port == 0) {
            std::fprintf(stderr, "the backend service did not start\n");
            status = 1;
        } else {
            std::printf("%s: %d clients x %d calls per benchmark over loopback, %u hardware threads\n",
                        url != nullptr ? url : "local backend", kClients, kCallsPerClient,
                        std::thread::hardware_concurrency());
            const double loadBefore = Bench::LoadAverage();
            benchmark::RunSpecifiedBenchmarks();
            std::printf("machine load (1 min) %.1f before, %.1f after\n", loadBefore, Bench::LoadAverage());
            if (url == nullptr) {
                PrintCommits();
            }
            std::printf("reference: a published load test of an open-source game server reached about 500 "
                        "device-auth registrations/s with a 25 ms mean on one node of one CPU (about 750/s on "
                        "two nodes of two CPUs, with an 8-vCPU managed database).\n");
        }
    }
    benchmark::Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return status;
}
