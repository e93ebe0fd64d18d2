#pragma once
// The game's shell: builds the scene with every engine system and platform service, then runs the
// frame loop, in a window or headless with a fixed frame time, optionally driven by a script.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/CommandLine.h"
#include "engine/app/ScriptDriver.h"

namespace Engine {

class Image;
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

    // The window's icon; set before Run.
    void SetWindowIcon(const Image& icon);

    // Script commands of the game; they exist only when a script runs.
    void AddScriptCommand(const std::string& name, ScriptDriver::Handler handler);
    // A per-frame hook of the shell, run after each frame (the game's autoplay uses it to stop).
    void RequestQuit();

    // The default data folder: $XDG_DATA_HOME/kickgame or ~/.local/share/kickgame.
    static std::string DefaultDataDir();

private:
    struct Impl;
    bool PrepareDataDir();
    void InstallSystems(Scene& scene);
    void InstallServices(Scene& scene);
    void InstallScriptHooks(Scene& scene, ScriptDriver& driver);
    static void WaitForNetworkInHeadlessFrame(Scene& scene, float dt);
    // A minimised window makes no sound; it is heard again once restored.
    static void SilenceWhileMinimised(Scene& scene);
    int Loop(Scene& scene);

    AppOptions options_;
    std::string dataDir_;
    std::vector<std::pair<std::string, ScriptDriver::Handler>> scriptCommands_;
    std::unique_ptr<Impl> impl_;
};

} // namespace Engine
