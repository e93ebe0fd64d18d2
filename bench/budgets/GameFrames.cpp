/*
 * Builds the whole game scene in this process, steps it by hand and reduces the timed frames to
 * means and 99th percentiles. The drawn measurement uses one game for both phases: it times the
 * menu first, then taps to launch the ball and times the flight, so the phases can't be swapped.
 * The streamed measurement runs without a window, moves the ball forward segment by segment and
 * compares resident memory early and late. Each measurement owns its own scene and temporary data
 * folder, both gone when it returns.
 */
#include "GameFrames.h"

#include "InstructionCount.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

#include "content/GameScene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameController.h"
#include "game/timedtap/ArrowController.h"
#include "game/parabola/Ball.h"
#include "game/timedtap/TimedTapController.h"

namespace Budgets {
namespace {

// The step is fixed, so a frame count means the same game time on a fast or slow machine: 60
// frames are one second.
constexpr float kDt = 1.0f / 60.0f;
using Clock = std::chrono::steady_clock;

// The game scene with the shell's systems, drawn in `window` or headless without one.
class GameRun {
public:
    // Gives each run a randomly named data folder, so saves left by another run don't shape the
    // figures. The three object pointers are looked up after Load, because the scene's objects are
    // built there.
    explicit GameRun(std::shared_ptr<Engine::Window> window) : window_(std::move(window))
    {
        std::random_device rd;
        folder_ = std::filesystem::temp_directory_path() / ("kick-budgets-" + std::to_string(rd()));
        scene_ = std::make_unique<Engine::Scene>(1);
        scene_->GetInput().SetScreenSize(540, 960);
        Engine::PlatformServices::Options options;
        options.dataFolder = folder_;
        options.windowMode = window_ != nullptr;
        scene_->AddSystem<Engine::PlatformServices>(options);
        scene_->AddSystem<Engine::PhysicsWorld>(*scene_);
        scene_->AddSystem<Engine::TweenSystem>();
        if (window_)
            renderer_ = &Engine::Renderer::Install(*scene_, *window_);
        else
            Engine::NullRenderer::Install(*scene_);
        scene_->AddSystem<Engine::UI::UiSystem>(*scene_);
        scene_->AddSystem<Engine::AudioSystem>(Engine::AudioSystem::Mode::Null);
        scene_->Load([](Engine::Scene& s) { Content::BuildGameScene(s); });
        controller = scene_->FindObjectOfType<Code::Game::GameController>();
        ball = scene_->FindObjectOfType<Code::Game::Parabola::Ball>();
        arrow = scene_->FindObjectOfType<Code::Game::TimedTap::ArrowController>();
    }
    ~GameRun()
    {
        // The scene goes first, while the window its renderer draws in and the data folder still
        // exist. The error_code overload keeps a failed removal from throwing out of the
        // destructor.
        scene_.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    double Tick()
    {
        // The clock starts before the event pump, so a windowed frame's time includes handling its
        // events.
        const auto t0 = Clock::now();
        if (window_) window_->PumpEvents(*scene_);
        scene_->Tick(kDt);
        return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    }
    void Tick(int frames)
    {
        for (int i = 0; i < frames; ++i) Tick();
    }
    void Tap()
    {
        using Code::Game::TimedTap::ETapColor;
        // Steps the game until the arrow is over yellow, for at most 600 frames or ten seconds of
        // game time; after that the tap is made wherever the arrow stands.
        for (int i = 0; i < 600 && arrow->CurrentOverlappingColor() != ETapColor::YELLOW; ++i) Tick();
        Code::Game::TimedTap::TimedTapController::Instance().PerformTap();
    }
    std::size_t Segments() const
    {
        const Engine::SceneObject* holder = controller ? controller->WorldHolder.Get() : nullptr;
        return holder ? holder->ChildCount() : 0;
    }
    const Engine::RenderStats* Stats() const { return renderer_ ? &renderer_->Stats() : nullptr; }

    Code::Game::GameController* controller = nullptr;
    Code::Game::Parabola::Ball* ball = nullptr;
    Code::Game::TimedTap::ArrowController* arrow = nullptr;

private:
    std::shared_ptr<Engine::Window> window_;
    std::filesystem::path folder_;
    std::unique_ptr<Engine::Scene> scene_;
    // Stays null in a headless run, which is how Stats tells its callers there is nothing drawn to
    // report.
    Engine::Renderer* renderer_ = nullptr;
};

// Sorts the caller's times in place, so their frame order is lost. With 300 times the 99th
// percentile is element 297 of the sorted list, leaving two slower ones above it. An empty list
// leaves the figures as they were.
void Summarise(std::vector<double>& times, DrawnFrame& out)
{
    if (times.empty()) return;
    double total = 0.0;
    for (double t : times) total += t;
    out.meanMs = total / static_cast<double>(times.size());
    std::sort(times.begin(), times.end());
    out.p99Ms = times[std::min(times.size() - 1, times.size() * 99 / 100)];
}

// Call once after each measured frame, with the phase's total frame count. Every call adds
// 1/frames of that frame's figures, so the sums end up as means: a kept world in 90 of 300 frames
// gives 0.3.
void AddStats(const GameRun& run, int frames, DrawnFrame& out)
{
    if (const Engine::RenderStats* stats = run.Stats()) {
        const double share = 1.0 / static_cast<double>(frames);
        out.drawCalls += stats->drawCalls * share;
        out.triangles += static_cast<double>(stats->triangles) * share;
        out.shadowCasters += stats->shadowCasters * share;
        out.shadowCastersDrawn += stats->shadowCastersDrawn * share;
        out.keptWorld += (stats->viewsOverKeptWorld > 0 ? 1.0 : 0.0) * share;
        out.keptWorldRedrawn += stats->keptWorldRedrawn * share;
        AddUiFigures(share, out.ui);
    }
}

// Processor time of every thread of the process so far, in milliseconds: less swayed by a busy
// machine than the wall clock, as the frame's work is counted wherever and whenever it ran.
double ProcessCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_usec) / 1000.0;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

double ResidentMib()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    // The second number in statm is resident pages, so 25600 pages of 4096 bytes come to 100 MiB.
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

} // namespace

DrawnFrames MeasureDrawnFrames(int msaaSamples, int menuFrames, int flightFrames)
{
    DrawnFrames result;
    Engine::WindowOptions options;
    // Zero counts as a request too, for no multisampling; only a negative value keeps the window's
    // default.
    if (msaaSamples >= 0) { // what was asked for, even on a software rasteriser
        options.msaaSamples = msaaSamples;
        options.msaaOnSoftware = true;
    }
    options.vsync = false;
    options.frameCap = 0; // the drawing's own cost; the cap is the shell's
    auto window = Engine::Window::Create(options);
    if (!window) return result;
    result.windowOpened = true;
    GameRun run(window);
    run.Tick(60); // uploads and the menu's opening out of the way
    std::vector<double> times;
    double cpuAtStart = ProcessCpuMs();
    KICK_COUNT_BEGIN();
    for (int i = 0; i < menuFrames; ++i) {
        times.push_back(run.Tick());
        AddStats(run, menuFrames, result.menu);
    }
    KICK_COUNT_END("menu");
    result.menu.cpuMs = (ProcessCpuMs() - cpuAtStart) / menuFrames;
    Summarise(times, result.menu);

    run.Tap();
    run.Tick(static_cast<int>(2.6f / kDt)); // the run-up and the strike
    // The menu's times must go, or they would be mixed into the flight's mean and percentile.
    times.clear();
    cpuAtStart = ProcessCpuMs();
    KICK_COUNT_BEGIN();
    for (int i = 0; i < flightFrames; ++i) {
        times.push_back(run.Tick());
        AddStats(run, flightFrames, result.flight);
    }
    KICK_COUNT_END("flight");
    result.flight.cpuMs = (ProcessCpuMs() - cpuAtStart) / flightFrames;
    Summarise(times, result.flight);
    return result;
}

StreamedUpdate MeasureStreamedUpdate(int segments)
{
    StreamedUpdate result;
    GameRun run(nullptr);
    run.Tick(30);
    constexpr float kSegment = 200.0f;
    const float startZ = run.ball->GetTransform().Position().z;
    // The ball moves on one segment at a time and the field catches up, like a very long roll.
    double rssAtTenth = ResidentMib();
    for (int i = 1; i <= segments; ++i) {
        // The baseline is read a tenth of the way in, so start-up growth stays out of the result.
        // With 1000 segments it is read at step 100. Below ten segments this never matches, and
        // the reading from before the loop stands.
        if (i == segments / 10) rssAtTenth = ResidentMib();
        glm::vec3 at = run.ball->GetTransform().Position();
        // Each z is worked out from the start, so the ball's own rolling between steps doesn't add
        // up; x and y stay as the simulation left them.
        at.z = startZ + kSegment * static_cast<float>(i);
        run.ball->GetTransform().SetPosition(at);
        run.Tick(2);
    }
    run.Tick(60);
    result.streamed = segments;
    result.alive = static_cast<int>(run.Segments());
    std::vector<double> times;
    for (int i = 0; i < 600; ++i) times.push_back(run.Tick());
    DrawnFrame summary;
    Summarise(times, summary);
    result.meanMs = summary.meanMs;
    result.p99Ms = summary.p99Ms;
    result.rssMib = ResidentMib();
    const int counted = segments - segments / 10;
    // Growth of 9 MiB over 900 counted segments gives 10.24 KiB each. Zero segments would divide
    // by zero, so the figure then stays 0.
    if (counted > 0) result.kbPerSegment = (result.rssMib - rssAtTenth) * 1024.0 / counted;
    return result;
}

} // namespace Budgets
