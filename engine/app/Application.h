#pragma once
// The game's shell: builds the scene with every engine system and platform service, then runs the
// frame loop, in a window or headless with a fixed frame time, optionally driven by a script.
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/CommandLine.h"
#include "engine/app/ScriptDriver.h"

namespace Engine {

class Image;
class PlatformServices;
class Scene;

class Application {
public:
    using SceneBuilder = std::function<void(Scene&, Application&)>;

    explicit Application(AppOptions options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Builds the scene through `build` (inside one Scene::Load) and runs until quit. Returns the
    // process exit code: 0, or 1 when the script failed or the window could not open.
    int Run(const SceneBuilder& build);

    const AppOptions& Options() const { return options_; }
    const std::string& DataDir() const { return dataDir_; }
    bool Headless() const { return options_.headless; }

    // The window's icon; set before Run. A future one (painted on a worker) is taken once the
    // window is open.
    void SetWindowIcon(const Image& icon);
    void SetWindowIcon(std::future<Image> icon);
    // Work the platform services wait for (starting a service they talk to, say), which may add
    // settings to the options. Set before Run; it runs on a worker thread while the window opens,
    // and the services are built on that thread right after it.
    void SetServicesPreparation(std::function<void(AppOptions&)> prepare);

    // Script commands of the game; they exist only when a script runs.
    void AddScriptCommand(const std::string& name, ScriptDriver::Handler handler);
    // A per-frame hook of the shell, run after each frame (the game's autoplay uses it to stop).
    void RequestQuit();

    // The default data folder: $XDG_DATA_HOME/kickgame or ~/.local/share/kickgame.
    static std::string DefaultDataDir();

private:
    struct Impl;
    bool PrepareDataDir();
    void OpenWindow();
    // On the services' worker: runs the preparation on `options`, then builds the services.
    std::unique_ptr<PlatformServices> MakeServices(AppOptions& options) const;
    void InstallServices(Scene& scene, std::unique_ptr<PlatformServices> services);
    void InstallSystems(Scene& scene);
    void InstallScriptHooks(Scene& scene, ScriptDriver& driver);
    static void WaitForNetworkInHeadlessFrame(Scene& scene, float dt);
    // A minimised window makes no sound; it is heard again once restored.
    static void SilenceWhileMinimised(Scene& scene);
    int Loop(Scene& scene);

    AppOptions options_;
    std::string dataDir_;
    std::vector<std::pair<std::string, ScriptDriver::Handler>> scriptCommands_;
    std::function<void(AppOptions&)> prepareServices_;
    std::unique_ptr<Impl> impl_;
};

} // namespace Engine
