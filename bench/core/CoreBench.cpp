// Frame-loop and routine costs of the engine core.
#include <benchmark/benchmark.h>

#include "engine/core/Scene.h"

namespace {

// Times the scene's frame loop and its routines. Each benchmark fills a scene with one kind of
// component and then ticks it or resumes its routines in the timed loop. Spinner does a little
// arithmetic per update, so the loop's own cost dominates, while Waiter starts an endless routine
// from OnStart.
class Spinner : public Engine::Component {
public:
    void OnUpdate() override { angle += GetScene().Time().Delta(); }
    void OnFixedUpdate() override { speed *= 0.999f; }
    float angle = 0.0f;
    float speed = 1.0f;
};

class Waiter : public Engine::Component {
public:
    void OnStart() override { StartRoutine(Loop()); }
    Engine::Routine Loop()
    {
        // Never returns, so the routine is waiting again after each resume and every timed
        // ResumeFrame finds work.
        for (;;) {
            co_await Engine::Wait::NextFrame();
            ++resumes;
        }
    }
    long resumes = 0;
};

// One frame (with one fixed step) of a scene holding N ticking components.
void BM_FrameLoop(benchmark::State& state)
{
    Engine::Scene scene;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) scene.CreateObject("Spinner").AddComponent<Spinner>();
    scene.Tick(0.02f);
    for (auto _ : state) scene.Tick(0.02f);
    state.SetItemsProcessed(state.iterations() * count); // component ticks per second
}
BENCHMARK(BM_FrameLoop)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Cost of resuming N routines that wait a frame each.
void BM_RoutineResume(benchmark::State& state)
{
    Engine::Scene scene;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) scene.CreateObject("Waiter").AddComponent<Waiter>();
    scene.Tick(0.016f);
    // Resumes the routines directly, leaving the rest of a scene tick out of the figure.
    for (auto _ : state) scene.Routines().ResumeFrame();
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_RoutineResume)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_RoutineStartToEnd(benchmark::State& state)
{
    Engine::Scene scene;
    auto& host = scene.CreateObject("Host").AddComponent<Waiter>();
    struct Local {
        static Engine::Routine Once() { co_await Engine::Wait::NextFrame(); }
    };
    for (auto _ : state) {
        // The host is itself a Waiter, so its own endless Loop runs beside the short routine and
        // shares the measured tick.
        host.StartRoutine(Local::Once());
        scene.Tick(0.016f);
    }
}
BENCHMARK(BM_RoutineStartToEnd)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
