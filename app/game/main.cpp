// The game's executable.
#include <filesystem>
#include <future>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/Version.h"
#include "app/game/GameIcon.h"
#include "backend/BackendOptions.h"
#include "backend/LocalBackendService.h"
#include "content/GameScene.h"
#include "engine/app/Application.h"
#include "engine/app/CommandLine.h"
#include "engine/core/Log.h"
#include "engine/core/OnWorker.h"
#include "engine/core/Scene.h"
#include "engine/platform/Folders.h"
#include "engine/platform/HeapPolicy.h"
#include "engine/platform/LogFile.h"
#include "engine/platform/Settings.h"
#include "engine/render/Showcase.h"
#include "engine/ui/UiFonts.h"
#include "game/daily/DailyDate.h"

namespace {

// The title the embedded service serves.
constexpr const char* kLocalTitleId = "LOCAL";
constexpr const char* kLocalDatabaseFile = "backend.db";
constexpr int kWindowIconSize = 64;

// With no title id configured the game talks to the local backend service, run in this process on
// loopback for the length of the game (or to the address the settings give, if they give one).
std::filesystem::path DataDir(const Engine::AppOptions& options)
{
    // The log file and the local database both take their folder from here, so they stay together
    // whether or not a folder was given.
    return options.dataDir.empty() ? Engine::Application::DefaultDataDir() : options.dataDir;
}

// The platform services read and report the settings once the game starts; this first look only
// decides whether the local service is needed, so it stays quiet.
std::unique_ptr<Backend::LocalBackendService> StartLocalBackend(Engine::AppOptions& options)
{
    const std::filesystem::path dataDir = DataDir(options);
    const Engine::Settings::Overrides overrides(options.settings.begin(), options.settings.end());
    const Engine::Settings settings =
        Engine::Settings::Load(dataDir / Engine::Settings::FileName, overrides, Engine::Settings::Reporting::Quiet);
    if (!settings.UsesLocalBackend()) return nullptr;
    options.settings["title_id"] = kLocalTitleId;
    if (!settings.BackendBaseUrl().empty()) return nullptr;

    std::error_code error;
    std::filesystem::create_directories(dataDir, error);
    Backend::BackendOptions backend;
    backend.databasePath = (dataDir / kLocalDatabaseFile).string();
    backend.bindAddress = "127.0.0.1";
    backend.port = 0;
    backend.titleId = kLocalTitleId;
    auto service = std::make_unique<Backend::LocalBackendService>();
    if (service->Start(backend) == 0) {
        Engine::Log::Error("The local backend service could not start; the game runs offline");
        options.settings.erase("title_id");
        return nullptr;
    }
    options.settings["backend_base_url"] = service->BaseUrl();
    return service;
}

} // namespace

int main(int argc, char** argv)
{
    Engine::HeapPolicy::Apply(); // before any thread allocates
    Engine::CommandLine commandLine;
    commandLine.AddSettingFlag("title-id", "title_id", "backend title id (default: the built-in local service)");
    commandLine.AddSettingFlag("backend-url", "backend_base_url", "backend base address");
    commandLine.AddSettingFlag("ads-game-id", "ads_game_id", "advertising game id");
    commandLine.AddSettingFlag("leaderboard-id", "leaderboard_id", "leaderboard of the best distance");
    commandLine.AddSettingFlag("platform", "platform", "desktop, android, ios or editor login form");
    commandLine.AddOption("autoplay", true, "play N whole loops through the widgets, one JSON line per run, then quit");
    commandLine.AddOption("tap", true, "autoplay taps: perfect, good, okay, bad or random (default random)");
    commandLine.AddOption("buy", true, "autoplay buys: none, power, bounce or cheapest (default cheapest)");
    commandLine.AddOption("showcase", false, "show the engine's showcase scene instead of the game");
    commandLine.AddOption("date", true, "fix the day of the kick of the day (YYYY-MM-DD, UTC)");

    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = commandLine.Parse(args, error);
    if (!options) {
        std::cerr << "kickgame: " << error << "\n" << commandLine.Usage("kickgame");
        return 2;
    }
    if (const auto date = options->extra.find("date");
        date != options->extra.end() && !Code::Game::Daily::DailyDate::Parse(date->second)) {
        std::cerr << "kickgame: --date wants a day as YYYY-MM-DD, not \"" << date->second << "\"\n"
                  << commandLine.Usage("kickgame");
        return 2;
    }
    if (options->help) {
        std::cout << commandLine.Usage("kickgame");
        return 0;
    }
    if (options->version) {
        std::cout << "kickgame " << KICK_VERSION_TEXT << "\n";
        return 0;
    }
    Engine::Folders::CreateFolder(DataDir(*options));
    const Engine::LogFile logFile(DataDir(*options));
    Engine::Log::Info(std::string("kickgame ") + KICK_VERSION_TEXT);
    if (options->extra.contains("showcase")) {
        Engine::Application app(*options);
        return app.Run([](Engine::Scene& scene, Engine::Application&) { Engine::BuildShowcase(scene); });
    }
    Content::StartMakingContent(); // while the service starts and the window opens
    // While the service starts and the window opens: the icon is painted and the system's font
    // files are looked up (reading the font configuration takes tens of milliseconds).
    std::future<Engine::Image> icon = Engine::OnWorker([] { return App::GameIcon::Paint(kWindowIconSize); });
    const std::future<void> fonts = Engine::OnWorker([] {
        Engine::UI::UiFonts::RegularPath();
        Engine::UI::UiFonts::BoldPath();
    });
    std::unique_ptr<Backend::LocalBackendService> localBackend;
    Engine::Application app(*options);
    app.SetWindowIcon(std::move(icon));
    // The local service starts while the window opens; the platform services wait for its address.
    app.SetServicesPreparation(
        [&localBackend](Engine::AppOptions& appOptions) { localBackend = StartLocalBackend(appOptions); });
    const int code = app.Run(
        [](Engine::Scene& scene, Engine::Application& application) { Content::BuildGameScene(scene, application); });
    if (localBackend) localBackend->Stop();
    return code;
}
