// Preferences store latency: SetString of a profile-sized (~2 KB) JSON document, committed to disk
// each time, and GetString of it. Each benchmark reports the median and the 99th percentile of the
// single-call latencies in microseconds.
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/BenchFolder.h"
#include "engine/core/Log.h"
#include "engine/platform/PreferencesStore.h"

namespace {

// Measures single calls on the preferences store: writing a document, reading it back and opening
// the store. Each benchmark works in its own BenchFolder and collects one latency per iteration,
// which ReportPercentiles sorts and turns into counters. The documents are built before timing
// starts and are padded with numbered fields. Size is checked before each field is added, so a
// document ends a little over 2000 bytes.
std::string ProfileDocument(int counter)
{
    std::string json = "{\n  \"Name\": \"Player\",\n  \"BackNumber\": 10,\n  \"Counter\": " + std::to_string(counter);
    for (int i = 0; json.size() < 2000; ++i) json += ",\n  \"Field" + std::to_string(i) + "\": \"1000000000000000\"";
    return json + "\n}";
}

void ReportPercentiles(benchmark::State& state, std::vector<double>& micros)
{
    // With no samples, size() - 1 below would wrap round to a huge index.
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    // Needs sorted samples and rounds the index down without interpolating: for 2000 samples the
    // median is index 999 (from 999.5) and the 99th percentile is index 1979.
    auto at = [&](double q) { return micros[static_cast<std::size_t>(q * static_cast<double>(micros.size() - 1))]; };
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
}

void BM_PreferencesSetString2KB(benchmark::State& state)
{
    Engine::Log::SetConsoleLevel(Engine::LogLevel::Warning);
    Bench::BenchFolder folder{"kick-prefs-bench"};
    // Declared after the folder, so it is destroyed, and the file let go, before the folder
    // object.
    Engine::PreferencesStore store(folder.Path() / "preferences.db");
    std::vector<std::string> documents;
    // Sixteen texts that differ in their counter, so consecutive writes never store the same
    // value.
    for (int i = 0; i < 16; ++i) documents.push_back(ProfileDocument(i));
    std::vector<double> micros;
    std::size_t next = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool committed = store.SetString("_playerData", documents[next++ % documents.size()]);
        const auto end = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(committed);
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(documents[0].size()));
    ReportPercentiles(state, micros);
}
// Real time, because waiting for the disk hardly shows in CPU time.
BENCHMARK(BM_PreferencesSetString2KB)->UseRealTime()->Iterations(2000);

void BM_PreferencesGetString2KB(benchmark::State& state)
{
    Bench::BenchFolder folder{"kick-prefs-bench"};
    Engine::PreferencesStore store(folder.Path() / "preferences.db");
    store.SetString("_playerData", ProfileDocument(1));
    std::vector<double> micros;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::string value = store.GetString("_playerData");
        const auto end = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(value);
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    ReportPercentiles(state, micros);
}
BENCHMARK(BM_PreferencesGetString2KB)->UseRealTime()->Iterations(100000);

// Opening the store (lock, WAL set-up, check, load) as the game does once at start-up.
void BM_PreferencesOpen(benchmark::State& state)
{
    Bench::BenchFolder folder{"kick-prefs-bench"};
    {
        // The inner scope closes this store before the first timed opening.
        Engine::PreferencesStore seed(folder.Path() / "preferences.db");
        seed.SetString("_playerData", ProfileDocument(1));
    }
    std::vector<double> micros;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Engine::PreferencesStore store(folder.Path() / "preferences.db");
        benchmark::DoNotOptimize(store.IsPersistent());
        // Taken before the store is destroyed at the end of the iteration, so the percentiles
        // leave out closing, though the benchmark's own time includes it.
        const auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    ReportPercentiles(state, micros);
}
BENCHMARK(BM_PreferencesOpen)->UseRealTime()->Iterations(200);

} // namespace

BENCHMARK_MAIN();
