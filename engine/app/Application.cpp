#include "engine/app/Application.h"

#include <filesystem>
#include <future>
#include <iostream>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/OnWorker.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Folders.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/HttpSystem.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/Settings.h"
#include "engine/render/Image.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/InputActions.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

struct Application::Impl {
    Scene* scene = nullptr;
    std::shared_ptr<Window> window;
    Renderer* renderer = nullptr;
    std::int64_t framesRun = 0;
    Image windowIcon;
    std::future<Image> windowIconPainting;
};

Application::Application(AppOptions options) : options_(std::move(options)), impl_(std::make_unique<Impl>()) {}
// Defaulted here rather than in the header, because the unique_ptr can delete an Impl only where
// that type is complete.
Application::~Application() = default;

// One answer for where the game keeps its data, whoever asks: the platform's folders decide it.
std::string Application::DefaultDataDir() { return Folders::DefaultDataFolder().string(); }

void Application::SetWindowIcon(const Image& icon) { impl_->windowIcon = icon; }

void Application::SetWindowIcon(std::future<Image> icon) { impl_->windowIconPainting = std::move(icon); }

// Commands wait in this list until Loop creates the driver, so the scene builder can still add
// some; without a script they are not used.
void Application::AddScriptCommand(const std::string& name, ScriptDriver::Handler handler)
{
    scriptCommands_.emplace_back(name, std::move(handler));
}

// Does nothing outside Run. During it, the frame in progress still finishes, because the loop
// tests the request between frames.
void Application::RequestQuit()
{
    if (impl_->scene) impl_->scene->RequestQuit();
}

bool Application::PrepareDataDir()
{
    dataDir_ = options_.dataDir.empty() ? DefaultDataDir() : options_.dataDir;
    std::error_code ec;
    std::filesystem::create_directories(dataDir_, ec);
    if (ec) {
        Log::Error("Cannot create the data folder " + dataDir_ + ": " + ec.message());
        return false;
    }
    return true;
}

void Application::SetServicesPreparation(std::function<void(AppOptions&)> prepare)
{
    prepareServices_ = std::move(prepare);
}

void Application::OpenWindow()
{
    if (options_.headless) return;
    WindowOptions windowOptions;
    windowOptions.width = options_.width;
    windowOptions.height = options_.height;
    windowOptions.icon = impl_->windowIcon;
    // The services report the settings once they are built; the window only needs its samples.
    const Settings::Overrides overrides(options_.settings.begin(), options_.settings.end());
    windowOptions.msaaSamples =
        Settings::Load(std::filesystem::path(dataDir_) / Settings::FileName, overrides, Settings::Reporting::Quiet)
            .MsaaSamples();
    impl_->window = Window::Create(windowOptions);
    if (impl_->window && impl_->windowIconPainting.valid()) impl_->window->SetIcon(impl_->windowIconPainting.get());
}

// On the services' worker: nothing here touches the window system, which belongs to the main
// thread (the pads are attached there once the services are in the scene).
std::unique_ptr<PlatformServices> Application::MakeServices(AppOptions& options) const
{
    if (prepareServices_) prepareServices_(options);
    // The HTTP client is made on the main thread before the first frame; its library (with the TLS
    // stack) is opened here meanwhile.
    HttpClient::OpenLibrary();
    PlatformServices::Options platform;
    platform.dataFolder = dataDir_;
    for (const auto& [key, value] : options.settings) platform.settingsOverrides.emplace_back(key, value);
    return std::make_unique<PlatformServices>(platform);
}

void Application::InstallServices(Scene& scene, std::unique_ptr<PlatformServices> made)
{
    auto& services = scene.AdoptSystem(std::move(made));
    if (!options_.headless) services.AttachWindow();
    services.Advertising().Initialize(services.GetSettings().AdsGameId());

    HttpClient::Options http;
    http.defaultTimeoutSeconds = services.GetSettings().HttpTimeoutSeconds();
    scene.AddSystem<HttpSystem>(http);
}

void Application::InstallSystems(Scene& scene)
{
    // Order matters within a stage: physics before anything that reads contacts, the UI after the
    // network callbacks, the 3D renderer before the UI draws over it, audio last.
    scene.AddSystem<PhysicsWorld>(scene);
    scene.AddSystem<TweenSystem>();
    if (impl_->window) {
        impl_->renderer = &Renderer::Install(scene, *impl_->window);
    } else {
        if (!options_.headless) Log::Warning("No window could be opened; running without drawing");
        impl_->renderer = &NullRenderer::Install(scene);
    }
    scene.AddSystem<UI::UiSystem>(scene);
    // A player's game does not wait for the sound device; a scripted run does, so it repeats.
    scene.AddSystem<AudioSystem>(options_.headless ? AudioSystem::Mode::Null : AudioSystem::Mode::Device,
                                 options_.script.empty() ? AudioSystem::DeviceWait::Join
                                                         : AudioSystem::DeviceWait::Wait);
}

int Application::Run(const SceneBuilder& build)
{
    if (!PrepareDataDir()) return 1;
    Scene scene(options_.seed);
    impl_->scene = &scene;
    scene.GetInput().SetScreenSize(options_.width, options_.height);
    // The services are made on a worker while the window opens: each waits on the system it talks
    // to (the disk, the window server), not on the other.
    // The worker prepares its own copy of the options, as the window reads these meanwhile.
    AppOptions prepared = options_;
    std::future<std::unique_ptr<PlatformServices>> services =
        OnWorker([this, &prepared] { return MakeServices(prepared); });
    OpenWindow();
    std::unique_ptr<PlatformServices> made = services.get();
    options_ = std::move(prepared); // with the settings the preparation added
    InstallServices(scene, std::move(made));
    InstallSystems(scene);
    if (!options_.headless && !impl_->window) {
        impl_->scene = nullptr;
        return 1;
    }
    try {
        scene.Load([&](Scene& s) { build(s, *this); });
    } catch (const std::exception& e) {
        Log::Error(std::string("The scene could not be built: ") + e.what());
        impl_->scene = nullptr;
        return 1;
    }
    const int code = Loop(scene);
    if (impl_->window) impl_->window->Hide(); // the player sees the game gone while it finishes saving
    scene.Shutdown();
    impl_->renderer = nullptr;
    impl_->window.reset();
    impl_->scene = nullptr;
    return code;
}

void Application::WaitForNetworkInHeadlessFrame(Scene& scene, float dt)
{
    // Headless frames outrun the clock, so a request's time-outs (counted in game time) would run
    // out before any real server could answer. While a request is in flight, a headless frame
    // therefore lasts at least its frame time of real time.
    HttpSystem* http = scene.GetSystem<HttpSystem>();
    if (!http || http->Client().PendingCount() == 0) return;
    // At 1/60 s a frame, a time-out of 10 s lasts 600 frames, which now take at least 10 s of real
    // time.
    std::this_thread::sleep_for(std::chrono::duration<float>(dt));
}

void Application::SilenceWhileMinimised(Scene& scene)
{
    if (AudioSystem* audio = scene.GetSystem<AudioSystem>()) audio->SetSilenced(scene.GetInput().WindowMinimised());
}

void Application::InstallScriptHooks(Scene& scene, ScriptDriver& driver)
{
    driver.SetWidgetLocator([&scene](const std::string& name, std::string& why) -> std::optional<glm::vec2> {
        UI::UiSystem* ui = UI::UiSystem::Find(scene);
        if (!ui) {
            why = "the scene has no UI";
            return std::nullopt;
        }
        ui->UpdateLayout();
        const UI::WidgetProbe probe = ui->FindWidget(name);
        if (!probe.found) {
            why = "no widget of that name";
            return std::nullopt;
        }
        // A hidden or non-interactable widget still gets the press and release: it must not react.
        return probe.center;
    });
    driver.RegisterCommand("dump focus",
                           [&scene](ScriptDriver& d, const std::string& args) -> std::optional<std::string> {
                               if (!args.empty()) return "dump focus takes no arguments";
                               UI::UiSystem* ui = UI::UiSystem::Find(scene);
                               if (!ui) return "dump focus needs the UI system";
                               static constexpr const char* kDevices[] = {"pointer", "keyboard", "pad"};
                               nlohmann::json j;
                               const SceneObject* focus = ui->FocusedObject();
                               j["focus"] = focus ? nlohmann::json(focus->Name()) : nlohmann::json(nullptr);
                               j["device"] = kDevices[static_cast<int>(ui->Actions().LastDevice())];
                               d.Print(j.dump());
                               return std::nullopt;
                           });
    if (!impl_->window) return;
    driver.SetScreenshotHandler([this, &driver](const std::string& path) -> std::optional<std::string> {
        Renderer* renderer = impl_->renderer;
        if (!renderer) return "no renderer";
        const glm::ivec2 size = renderer->ScreenSize();
        bool done = false;
        bool written = false;
        renderer->RequestCapture(PixelRect{0, 0, size.x, size.y}, path, [&](bool ok, const std::string&) {
            done = true;
            written = ok;
        });
        for (int i = 0; i < 5 && !done; ++i) driver.Tick();
        if (!done) return "the screenshot was not taken";
        if (!written) return "cannot write '" + path + "'";
        return std::nullopt;
    });
}

int Application::Loop(Scene& scene)
{
    const float dt = static_cast<float>(options_.dt);
    // A negative count means no limit. With 3, frames run while framesRun is 0, 1 and 2; with 0
    // none runs.
    auto frameLimitReached = [&] { return options_.frames >= 0 && impl_->framesRun >= options_.frames; };
    Window* window = impl_->window.get();
    // Shared by the script driver and the plain loop, so it checks the limit itself: a script can
    // ask for frames past it. A frame whose PumpEvents returns false is neither ticked nor
    // counted.
    auto tick = [&] {
        if (frameLimitReached()) {
            scene.RequestQuit();
            return;
        }
        if (window) {
            // A scripted window run keeps its fixed frame time so runs repeat; a player's run uses
            // the real one.
            if (!window->PumpEvents(scene)) return;
            SilenceWhileMinimised(scene);
            scene.Tick(options_.script.empty() ? window->TakeFrameDelta() : dt);
        } else {
            WaitForNetworkInHeadlessFrame(scene, dt);
            SilenceWhileMinimised(scene);
            scene.Tick(dt);
        }
        ++impl_->framesRun;
    };

    if (!options_.script.empty()) {
        ScriptDriver driver(scene, tick, std::cout);
        for (const auto& [name, handler] : scriptCommands_) driver.RegisterCommand(name, handler);
        InstallScriptHooks(scene, driver);
        std::string error;
        if (!driver.LoadFile(options_.script, error)) {
            std::cerr << error << std::endl;
            return 1;
        }
        // A script that succeeds with a frame limit set falls through to the plain loop for the
        // rest: after 40 frames of 100, up to 60 more run, still at the fixed frame time.
        if (driver.Run() != 0) return 1;
        if (options_.frames < 0) return 0; // the script decides how long the run is
    }
    while (!scene.QuitRequested() && !frameLimitReached()) tick();
    return 0;
}

} // namespace Engine
