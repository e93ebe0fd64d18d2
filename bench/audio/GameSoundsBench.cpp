// What the game's sounds cost at start-up: each recipe alone, all four as the game makes them
// (on worker threads), and handing a clip to the device format.
#include <benchmark/benchmark.h>

#include "content/audio/CheerSound.h"
#include "content/audio/GameSounds.h"
#include "content/audio/GrassHitSound.h"
#include "content/audio/KickSound.h"
#include "content/audio/MusicLoop.h"

namespace {

using Content::GameSoundsTuning;

void BM_MusicLoop(benchmark::State& state)
{
    // The default tuning is built before the loop, so its construction is not part of the time.
    const GameSoundsTuning t;
    // DoNotOptimize keeps the compiler from dropping a render whose result is otherwise unused.
    for (auto _ : state) benchmark::DoNotOptimize(Content::MusicLoop::Render(t.music));
}
BENCHMARK(BM_MusicLoop)->Unit(benchmark::kMillisecond);

void BM_Kick(benchmark::State& state)
{
    const GameSoundsTuning t;
    for (auto _ : state) benchmark::DoNotOptimize(Content::KickSound::Render(t.kick));
}
BENCHMARK(BM_Kick)->Unit(benchmark::kMillisecond);

void BM_GrassHit(benchmark::State& state)
{
    const GameSoundsTuning t;
    for (auto _ : state) benchmark::DoNotOptimize(Content::GrassHitSound::Render(t.grassHit));
}
BENCHMARK(BM_GrassHit)->Unit(benchmark::kMillisecond);

void BM_Cheer(benchmark::State& state)
{
    const GameSoundsTuning t;
    for (auto _ : state) benchmark::DoNotOptimize(Content::CheerSound::Render(t.cheer));
}
BENCHMARK(BM_Cheer)->Unit(benchmark::kMillisecond);

void BM_AllFourAtStartUp(benchmark::State& state)
{
    // The same default tuning as in the single benchmarks, so this figure can be set against the
    // sum of the four.
    const GameSoundsTuning t;
    for (auto _ : state) benchmark::DoNotOptimize(Content::GameSounds::Create(t));
}
// Wall time is the measure here because the main thread's CPU time leaves out what the worker
// threads do.
BENCHMARK(BM_AllFourAtStartUp)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

// Supplies main(), which runs the benchmarks registered above.
BENCHMARK_MAIN();
