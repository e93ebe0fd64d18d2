// Main-thread cost of one profile save: the profile written as its stored document and committed to
// the preferences store (what PlayerData::Save does), timed call by call. Two cases: offline (the
// game alone on the disk), and while the in-process backend service commits player writes to its
// own database on the same disk from other threads, as it does while the game pushes. Each reports
// the median and the 99th percentile in microseconds.
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "backend/BackendOptions.h"
#include "backend/LocalBackendService.h"
#include "bench/BenchFolder.h"
#include "engine/core/Log.h"
#include "engine/platform/PreferencesStore.h"
#include "game/core/PlayerData.h"

namespace {

// Players pushing their statistics to the service without pause, each on its own thread.
class ServiceLoad {
public:
    static constexpr int kWriters = 3;

    explicit ServiceLoad(const std::filesystem::path& folder)
    {
        Backend::BackendOptions options;
        options.databasePath = (folder / "backend.db").string();
        options.titleId = "BENCH";
        port_ = service_.Start(options);
        for (int i = 0; i < kWriters && port_ != 0; ++i) writers_.emplace_back([this, i] { Write(i); });
    }
    ~ServiceLoad()
    {
        stop_ = true;
        for (std::thread& writer : writers_) writer.join();
        service_.Stop();
    }
    bool Running() const { return port_ != 0; }
    long Writes() const { return writes_.load(); }

private:
    void Write(int writer)
    {
        httplib::Client client("127.0.0.1", port_);
        const nlohmann::json login = {
            {"TitleId", "BENCH"}, {"CustomId", "bench-" + std::to_string(writer)}, {"CreateAccount", true}};
        const auto answer = client.Post("/Client/LoginWithCustomID", login.dump(), "application/json");
        if (!answer || answer->status != 200) return;
        const std::string ticket = nlohmann::json::parse(answer->body)["data"]["SessionTicket"];
        const httplib::Headers headers{{"X-Authorization", ticket}};
        for (int value = 0; !stop_; ++value) {
            const nlohmann::json body = {{"Statistics", {{{"StatisticName", "top_distance"}, {"Value", value}}}}};
            if (client.Post("/Client/UpdatePlayerStatistics", headers, body.dump(), "application/json")) ++writes_;
            // The service's rate limit would refuse a tighter loop; this still keeps its disk busy.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    Backend::LocalBackendService service_;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<long> writes_{0};
    std::vector<std::thread> writers_;
};

Code::Game::PlayerData ShippedProfile()
{
    Code::Game::PlayerData profile;
    profile.Name = "Player name";
    profile.Statistics.TopDistance = 3000;
    profile.Inventory.SoftCurrency = 999999;
    return profile;
}

// Saves one millisecond apart (far more often than a player causes them), so a run lasts long
// enough for the service's writes to meet the saves.
void Saves(benchmark::State& state, Engine::PreferencesStore& store)
{
    Code::Game::PlayerData profile = ShippedProfile();
    std::vector<double> micros;
    micros.reserve(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state) {
        ++profile.Inventory.SoftCurrency;
        const auto start = std::chrono::steady_clock::now();
        const bool committed = store.SetString("_playerData", profile.SaveToJson());
        const auto end = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(committed);
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        state.PauseTiming();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        state.ResumeTiming();
    }
    std::sort(micros.begin(), micros.end());
    auto at = [&](double q) { return micros[static_cast<std::size_t>(q * static_cast<double>(micros.size() - 1))]; };
    state.counters["p50_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = micros.back();
}

void BM_SaveOffline(benchmark::State& state)
{
    Engine::Log::SetConsoleLevel(Engine::LogLevel::Warning);
    Bench::BenchFolder folder{"kick-save-bench"};
    Engine::PreferencesStore store(folder.Path() / "preferences.db");
    Saves(state, store);
}
BENCHMARK(BM_SaveOffline)->UseRealTime()->Iterations(3000)->Unit(benchmark::kMicrosecond);

void BM_SaveWhileTheServiceWrites(benchmark::State& state)
{
    Engine::Log::SetConsoleLevel(Engine::LogLevel::Error);
    Bench::BenchFolder folder{"kick-save-bench"};
    ServiceLoad load(folder.Path());
    if (!load.Running()) {
        state.SkipWithError("the local service did not start");
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    Engine::PreferencesStore store(folder.Path() / "preferences.db");
    const long before = load.Writes();
    Saves(state, store);
    state.counters["service_writes"] = static_cast<double>(load.Writes() - before);
}
BENCHMARK(BM_SaveWhileTheServiceWrites)->UseRealTime()->Iterations(3000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
