// Main-thread cost of one GameController::SavePlayerData while logged in to the local backend
// service over loopback: the local store write, the statistics and user-data pushes handed to the
// HTTP worker, and the card refresh. Three cases:
//   Sending    the save's pushes go out at once (the previous ones have answered, spacing passed)
//   Paced      a save right after another: the pushes are owed and go out later from the frame tick
//   Handoff    the two pushes alone, built and handed to the HTTP worker
//   Offline    no login (the local write alone), for comparison, back to back and after idle frames
// Each case reports the median and the 99th percentile of single-save latencies in microseconds.
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "backend/BackendOptions.h"
#include "backend/LocalBackendService.h"
#include "bench/BenchFolder.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/HttpSystem.h"
#include "engine/platform/PlatformServices.h"
#include "game/backend/PlayFabService.h"
#include "game/core/GameController.h"

namespace {

using Clock = std::chrono::steady_clock;

// The game's controller and backend service on a scene with the real platform services and HTTP
// client, optionally logged in to a local backend service.
class Game {
public:
    explicit Game(bool online)
    {
        Engine::Log::SetConsoleEnabled(false);
        Engine::Settings::Overrides settings;
        if (online) {
            Backend::BackendOptions options;
            options.databasePath = (folder_.Path() / "backend.db").string();
            options.rateLimitPerSecond = 0; // the benchmark saves faster than a player
            service_.Start(options);
            settings = {{"title_id", "LOCAL"}, {"backend_base_url", service_.BaseUrl()}};
        }
        scene_ = std::make_unique<Engine::Scene>();
        scene_->AddSystem<Engine::PlatformServices>(
            Engine::PlatformServices::Options{folder_.Path() / "data", settings, false});
        scene_->AddSystem<Engine::HttpSystem>();
        scene_->Load([this](Engine::Scene& s) {
            controller_ = &s.CreateObject("GameController").AddComponent<Code::Game::GameController>();
            s.CreateObject("PlayFabService").AddComponent<Code::Game::PlayFabService>();
        });
        if (online) StepUntil([] { return Code::Game::PlayFabService::Instance().IsAuthenticated(); });
        Settle();
    }
    ~Game()
    {
        scene_.reset();
        service_.Stop();
    }

    Code::Game::GameController& Controller() { return *controller_; }

    // Frames until every request has answered and the push spacing has passed.
    void Settle()
    {
        const auto start = Clock::now();
        StepUntil([&] {
            return Http().PendingCount() == 0 &&
                   Clock::now() - start > Code::Game::PlayFabService::kPushSpacing + std::chrono::milliseconds(20);
        });
    }

    void StepUntil(const std::function<bool()>& done)
    {
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        while (!done() && Clock::now() < deadline) {
            scene_->Tick(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

private:
    Engine::HttpClient& Http() { return scene_->GetSystem<Engine::HttpSystem>()->Client(); }

    Bench::BenchFolder folder_{"kick-client-bench"};
    Backend::LocalBackendService service_;
    std::unique_ptr<Engine::Scene> scene_;
    Code::Game::GameController* controller_ = nullptr;
};

void Report(benchmark::State& state, std::vector<double>& micros)
{
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    state.counters["p50_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
}

double TimedSave(Code::Game::GameController& controller)
{
    ++controller.PlayerData.Inventory.SoftCurrency;
    const auto start = Clock::now();
    controller.SavePlayerData();
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

void BM_SavePlayerData_Sending(benchmark::State& state)
{
    Game game(true);
    std::vector<double> micros;
    for (auto _ : state) {
        game.Settle();
        const double us = TimedSave(game.Controller());
        state.SetIterationTime(us / 1e6);
        micros.push_back(us);
    }
    Report(state, micros);
}
BENCHMARK(BM_SavePlayerData_Sending)->UseManualTime()->Iterations(60)->Unit(benchmark::kMicrosecond);

void BM_SavePlayerData_Paced(benchmark::State& state)
{
    Game game(true);
    game.Controller().SavePlayerData(); // the pushes of this one are in flight; the next saves owe theirs
    std::vector<double> micros;
    for (auto _ : state) {
        const double us = TimedSave(game.Controller());
        state.SetIterationTime(us / 1e6);
        micros.push_back(us);
    }
    Report(state, micros);
}
BENCHMARK(BM_SavePlayerData_Paced)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);

void BM_SavePlayerData_Offline(benchmark::State& state)
{
    Game game(false);
    std::vector<double> micros;
    for (auto _ : state) {
        const double us = TimedSave(game.Controller());
        state.SetIterationTime(us / 1e6);
        micros.push_back(us);
    }
    Report(state, micros);
}
BENCHMARK(BM_SavePlayerData_Offline)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);

// The backend part of a save alone: both pushes built and handed to the HTTP worker.
void BM_PushHandoff(benchmark::State& state)
{
    Game game(true);
    Code::Game::PlayFabService& service = Code::Game::PlayFabService::Instance();
    std::vector<double> micros;
    for (auto _ : state) {
        game.Settle();
        ++game.Controller().PlayerData.Inventory.SoftCurrency;
        const auto start = Clock::now();
        service.SetPlayerStatistics(game.Controller().PlayerData);
        service.SetPlayerInventory(game.Controller().PlayerData);
        const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        state.SetIterationTime(us / 1e6);
        micros.push_back(us);
    }
    Report(state, micros);
}
BENCHMARK(BM_PushHandoff)->UseManualTime()->Iterations(60)->Unit(benchmark::kMicrosecond);

// The local write alone, each save after the same idle frames as in Sending (a cold cache and an
// idle disk cost something of their own).
void BM_SavePlayerData_OfflineAfterIdle(benchmark::State& state)
{
    Game game(false);
    std::vector<double> micros;
    for (auto _ : state) {
        game.Settle();
        const double us = TimedSave(game.Controller());
        state.SetIterationTime(us / 1e6);
        micros.push_back(us);
    }
    Report(state, micros);
}
BENCHMARK(BM_SavePlayerData_OfflineAfterIdle)->UseManualTime()->Iterations(60)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
