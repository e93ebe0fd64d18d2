// Renderer figures: culling cost and frame time over a growing field, and the time from opening
// the window to the first frame on screen. The window benchmarks need a display (run them under
// xvfb-run with LIBGL_ALWAYS_SOFTWARE=1); without one they are skipped.
#include <chrono>
#include <memory>

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include "FieldSegments.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneCuller.h"
#include "engine/render/Showcase.h"
#include "engine/render/Window.h"

namespace Engine::Bench {
namespace {

void BM_CullField(benchmark::State& state)
{
    Log::SetConsoleLevel(LogLevel::Warning);
    Scene scene;
    BuildField(scene, static_cast<int>(state.range(0)));
    Camera& camera = *Camera::Main(scene);
    SceneCuller culler;
    SceneCuller::View view;
    view.viewProjection = camera.ProjectionMatrix(540.0f / 960.0f) * camera.ViewMatrix();
    view.eye = camera.Pose().position;
    std::uint64_t frame = 0;
    for (auto _ : state) {
        view.frame = ++frame;
        culler.Cull(RenderRegistry::Of(scene), view);
        benchmark::DoNotOptimize(culler.Opaque().data());
    }
    state.counters["objects"] = static_cast<double>(culler.Considered());
    state.counters["visible"] = static_cast<double>(culler.Opaque().size() + culler.Transparent().size());
}
BENCHMARK(BM_CullField)->Arg(1)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same field with the null renderer: what the frame costs before any drawing.
void BM_TickFieldHeadless(benchmark::State& state)
{
    Log::SetConsoleLevel(LogLevel::Warning);
    Scene scene;
    NullRenderer::Install(scene);
    BuildField(scene, static_cast<int>(state.range(0)));
    for (auto _ : state) scene.Tick(1.0f / 60.0f);
}
BENCHMARK(BM_TickFieldHeadless)->Arg(1)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

std::shared_ptr<Window> OpenWindow()
{
    WindowOptions options;
    options.vsync = false;
    options.frameCap = 0;
    return Window::Create(options);
}

void BM_FrameField(benchmark::State& state)
{
    Log::SetConsoleLevel(LogLevel::Warning);
    auto window = OpenWindow();
    if (!window) {
        state.SkipWithError("no display");
        return;
    }
    {
        Scene scene;
        Renderer& renderer = Renderer::Install(scene, *window);
        renderer.Quality().shadows = state.range(1) != 0;
        BuildField(scene, static_cast<int>(state.range(0)));
        for (int i = 0; i < 3; ++i) { // uploads and first-frame work out of the way
            window->PumpEvents(scene);
            scene.Tick(1.0f / 60.0f);
        }
        double wallMs = 0.0;
        for (auto _ : state) {
            const auto t0 = std::chrono::steady_clock::now();
            window->PumpEvents(scene);
            scene.Tick(1.0f / 60.0f);
            wallMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        }
        const RenderStats& stats = renderer.Stats();
        state.counters["objects"] = static_cast<double>(stats.consideredObjects);
        state.counters["visible"] = static_cast<double>(stats.visibleObjects);
        state.counters["drawCalls"] = static_cast<double>(stats.drawCalls);
        state.counters["shadowCasters"] = static_cast<double>(stats.shadowCasters);
        // Wall clock: most of the drawing happens in the rasteriser's threads, not this one.
        const double frameMs = wallMs / static_cast<double>(state.iterations());
        state.counters["frame_ms"] = frameMs;
        state.counters["fps"] = frameMs > 0.0 ? 1000.0 / frameMs : 0.0;
    }
}
// Arguments: segments, shadows on (1) or off (0).
BENCHMARK(BM_FrameField)
    ->Args({1, 1})
    ->Args({100, 1})
    ->Args({1000, 1})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

void BM_WindowToFirstFrame(benchmark::State& state)
{
    Log::SetConsoleLevel(LogLevel::Warning);
    double total = 0.0;
    for (auto _ : state) {
        auto window = OpenWindow();
        if (!window) {
            state.SkipWithError("no display");
            return;
        }
        Scene scene;
        Renderer::Install(scene, *window);
        BuildShowcase(scene);
        window->PumpEvents(scene);
        scene.Tick(1.0f / 60.0f);
        total += window->SecondsToFirstFrame();
    }
    state.counters["toFirstFrame_ms"] = total * 1000.0 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WindowToFirstFrame)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Engine::Bench

BENCHMARK_MAIN();
