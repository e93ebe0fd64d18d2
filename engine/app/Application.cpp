#include "engine/app/Application.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/HttpSystem.h"
#include "engine/platform/PlatformServices.h"

namespace Engine {

struct Application::Impl {
    Scene* scene = nullptr;
    std::int64_t framesRun = 0;
};

Application::Application(AppOptions options) : options_(std::move(options)), impl_(std::make_unique<Impl>()) {}
Application::~Application() = default;

std::string Application::DefaultDataDir()
{
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/kickgame";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/kickgame";
    return "kickgame-data";
}

void Application::AddScriptCommand(const std::string& name, ScriptDriver::Handler handler)
{
    scriptCommands_.emplace_back(name, std::move(handler));
}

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

void Application::InstallSystems(Scene& scene) { (void)scene; }

void Application::InstallServices(Scene& scene)
{
    PlatformServices::Options platform;
    platform.dataFolder = dataDir_;
    for (const auto& [key, value] : options_.settings) platform.settingsOverrides.emplace_back(key, value);
    platform.windowMode = !options_.headless;
    auto& services = scene.AddSystem<PlatformServices>(platform);
    services.Advertising().Initialize(services.GetSettings().AdsGameId());

    HttpClient::Options http;
    http.defaultTimeoutSeconds = services.GetSettings().HttpTimeoutSeconds();
    scene.AddSystem<HttpSystem>(http);
}

int Application::Run(const SceneBuilder& build)
{
    if (!PrepareDataDir()) return 1;
    Scene scene(options_.seed);
    impl_->scene = &scene;
    scene.GetInput().SetScreenSize(options_.width, options_.height);
    InstallServices(scene);
    InstallSystems(scene);
    try {
        scene.Load([&](Scene& s) { build(s, *this); });
    } catch (const std::exception& e) {
        Log::Error(std::string("The scene could not be built: ") + e.what());
        impl_->scene = nullptr;
        return 1;
    }
    const int code = Loop(scene);
    scene.Shutdown();
    impl_->scene = nullptr;
    return code;
}

int Application::Loop(Scene& scene)
{
    const float dt = static_cast<float>(options_.dt);
    auto frameLimitReached = [&] { return options_.frames >= 0 && impl_->framesRun >= options_.frames; };
    auto tick = [&] {
        if (frameLimitReached()) {
            scene.RequestQuit();
            return;
        }
        scene.Tick(dt);
        ++impl_->framesRun;
    };

    if (!options_.script.empty()) {
        ScriptDriver driver(scene, tick, std::cout);
        for (const auto& [name, handler] : scriptCommands_) driver.RegisterCommand(name, handler);
        std::string error;
        if (!driver.LoadFile(options_.script, error)) {
            std::cerr << error << std::endl;
            return 1;
        }
        if (driver.Run() != 0) return 1;
        if (options_.frames < 0) return 0; // the script decides how long the run is
    }
    while (!scene.QuitRequested() && !frameLimitReached()) tick();
    return 0;
}

} // namespace Engine
