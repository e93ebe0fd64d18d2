// Frame cost of the kick, headless with the whole game scene (physics, streaming, the null
// renderer and silent audio):
//   BM_FrameDuringARun      one frame of a power-1 run, from the tap to rest, run after run
//   BM_LongKick             a whole power-99 perfect kick from the tap to rest; counters give the
//                           frames, the segments streamed and the mean and worst frame
//   BM_StreamingCatchUp     a ball far down the field: the frames in which the streaming adds its
//                           one segment each, until the field is ahead of it again
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "content/GameScene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/NullRenderer.h"
#include "game/core/GameController.h"
#include "game/timedtap/ArrowController.h"
#include "game/parabola/Ball.h"
#include "game/timedtap/TimedTapController.h"
#include "game/ui/GameOverUIController.h"

namespace {

// Plays the real game scene without a window, at a fixed step of a sixtieth of a second, and times
// its frames. Run builds the scene, taps when the arrow is on a chosen colour and tells when the
// game-over screen is open. The benchmarks tick it through short runs, a whole long kick, or the
// streaming that follows a ball moved far ahead. Building and tearing down a Run stay outside the
// timed parts.
constexpr float kDt = 1.0f / 60.0f;
using Code::Game::TimedTap::ETapColor;

// Owns the scene and a temporary data folder. The raw pointers lead into that scene, so they are
// valid only while the Run lives.
class Run {
public:
    Run()
    {
        std::random_device rd;
        // The random number gives each Run a folder of its own, so saved data from one does not
        // reach the next.
        folder_ = std::filesystem::temp_directory_path() / ("kick-bench-" + std::to_string(rd()));
        scene_ = std::make_unique<Engine::Scene>(9);
        Engine::PlatformServices::Options options;
        options.dataFolder = folder_;
        scene_->AddSystem<Engine::PlatformServices>(options);
        scene_->AddSystem<Engine::PhysicsWorld>(*scene_);
        scene_->AddSystem<Engine::AudioSystem>(Engine::AudioSystem::Mode::Null);
        Engine::NullRenderer::Install(*scene_);
        scene_->Load([](Engine::Scene& s) { Content::BuildGameScene(s); });
        controller = scene_->FindObjectOfType<Code::Game::GameController>();
        ball = scene_->FindObjectOfType<Code::Game::Parabola::Ball>();
        arrow = scene_->FindObjectOfType<Code::Game::TimedTap::ArrowController>();
        holder_ = controller->WorldHolder.Get();
        gameOver_ = controller->GameOverUIController.Get();
        // Half a second of game time (30 / 60) passes before the first tap.
        Tick(30);
    }
    ~Run()
    {
        // The scene goes first, so its systems are gone before their folder is deleted. The error
        // code keeps a failed delete from throwing out of the destructor.
        scene_.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    void Tick(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) scene_->Tick(kDt);
    }
    void Tap(ETapColor color)
    {
        // Waits at most 600 frames, ten seconds of game time, for the colour. After that it taps
        // wherever the arrow stands, so a caller can't take the colour for granted.
        for (int i = 0; i < 600 && arrow->CurrentOverlappingColor() != color; ++i) Tick();
        Code::Game::TimedTap::TimedTapController::Instance().PerformTap();
    }
    bool Over() const { return gameOver_ && gameOver_->IsOpen(); }
    void Retry()
    {
        ball->AddFinalCurrecny();
        controller->Reset();
        Tick(5);
    }
    // Counts the children of the world holder, or gives 0 if the controller has none.
    std::size_t Segments() const { return holder_ ? holder_->ChildCount() : 0; }

    Code::Game::GameController* controller = nullptr;
    Code::Game::Parabola::Ball* ball = nullptr;
    Code::Game::TimedTap::ArrowController* arrow = nullptr;

private:
    Engine::SceneObject* holder_ = nullptr;
    Code::Game::UI::GameOverUIController* gameOver_ = nullptr;
    std::filesystem::path folder_;
    std::unique_ptr<Engine::Scene> scene_;
};

void BM_FrameDuringARun(benchmark::State& state)
{
    Engine::Log::SetConsoleLevel(Engine::LogLevel::Error);
    Run run;
    run.Tap(ETapColor::ORANGEYELLOW);
    for (auto _ : state) {
        run.Tick();
        if (run.Over()) {
            // Resetting and waiting for the arrow can take hundreds of frames, so they are kept
            // out of the time per frame.
            state.PauseTiming();
            run.Retry();
            run.Tap(ETapColor::ORANGEYELLOW);
            state.ResumeTiming();
        }
    }
    state.counters["segments"] = static_cast<double>(run.Segments());
}
BENCHMARK(BM_FrameDuringARun)->Unit(benchmark::kMicrosecond);

void BM_LongKick(benchmark::State& state)
{
    Engine::Log::SetConsoleLevel(Engine::LogLevel::Error);
    // Summed over all iterations and divided at the end, except worst, which is the slowest single
    // frame of them all.
    double frames = 0, worst = 0, total = 0, segments = 0, distance = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<Run>();
        run->controller->PlayerData.Statistics.PowerLevel = 99;
        run->controller->PlayerData.Statistics.BounceLevel = 99;
        const std::size_t before = run->Segments();
        run->Tap(ETapColor::YELLOW);
        state.ResumeTiming();
        int count = 0;
        // The cap of 10,800 frames, three minutes of game time, ends a kick that never reaches the
        // game-over screen.
        while (!run->Over() && count < 60 * 180) {
            // The benchmark's own timer gives only the whole kick, so each frame is timed here for
            // the mean and the worst.
            const auto t0 = std::chrono::steady_clock::now();
            run->Tick();
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            worst = std::max(worst, ms);
            total += ms;
            ++count;
        }
        state.PauseTiming();
        frames += count;
        segments += static_cast<double>(run->Segments() - before);
        // Read before the reset below, which destroys the ball with its scene.
        distance += run->ball->GetTransform().Position().z;
        run.reset();
        state.ResumeTiming();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["frames"] = frames / runs;
    state.counters["segments"] = segments / runs;
    state.counters["distance"] = distance / runs;
    // Weighted by frames, not by runs: 600 frames in 300 ms and 200 frames in 200 ms give 500 /
    // 800 = 0.625 ms, not 0.75.
    state.counters["mean_ms"] = total / std::max(frames, 1.0);
    state.counters["worst_ms"] = worst;
}
BENCHMARK(BM_LongKick)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_StreamingCatchUp(benchmark::State& state)
{
    Engine::Log::SetConsoleLevel(Engine::LogLevel::Error);
    double frames = 0, segments = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<Run>();
        const std::size_t before = run->Segments();
        run->ball->GetTransform().SetPosition({0.0f, 0.3f, static_cast<float>(state.range(0))});
        state.ResumeTiming();
        int count = 0;
        // Stops after the first frame that adds no segment, and that frame is counted too. Growing
        // from 12 to 15 segments, one a frame, gives 4 frames and 3 segments. With last at 0 the
        // loop starts only if the field already has a segment.
        for (std::size_t last = 0; run->Segments() != last && count < 10000; ++count) {
            last = run->Segments();
            run->Tick();
        }
        state.PauseTiming();
        frames += count;
        segments += static_cast<double>(run->Segments() - before);
        run.reset();
        state.ResumeTiming();
    }
    state.counters["segments"] = segments / static_cast<double>(state.iterations());
    state.counters["frames"] = frames / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StreamingCatchUp)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

BENCHMARK_MAIN();
