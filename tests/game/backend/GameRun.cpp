/*
 * Drives one run of the game from a test, standing in for the main loop. The constructor builds
 * the scene and its systems, then loads the objects, and each frame afterwards gives the HTTP
 * worker a short real-time chance to answer before ticking the scene by a fixed step. The waiting
 * helpers repeat that frame until a condition holds or a wall-clock deadline passes, so game time
 * and real time advance separately.
 */
#include "GameRun.h"

#include <stdexcept>
#include <thread>

#include "engine/platform/HttpSystem.h"
#include "game/core/ProfileStore.h"

namespace BackendTests {

GameRun::GameRun(const std::filesystem::path& dataFolder, const Engine::Settings::Overrides& settings,
                 bool withController, bool ownDevice)
    : scene_(std::make_unique<Engine::Scene>())
{
    Engine::Scene& scene = *scene_;
    const Engine::PlatformServices::Options platform{dataFolder, settings, false};
    auto& services = ownDevice
                         ? scene.AddSystem<Engine::PlatformServices>(platform, std::vector<std::filesystem::path>{})
                         : scene.AddSystem<Engine::PlatformServices>(platform);
    Engine::HttpClient::Options http;
    // The timeout comes from the settings, so the platform services have to be added before the
    // HTTP system.
    http.defaultTimeoutSeconds = services.GetSettings().HttpTimeoutSeconds();
    scene.AddSystem<Engine::HttpSystem>(http);
    scene.GetInput().SetScreenSize(540, 960);
    scene.Load([&](Engine::Scene& s) {
        if (withController) controller_ = &s.CreateObject("GameController").AddComponent<Code::Game::GameController>();
        service_ = &s.CreateObject("PlayFabService").AddComponent<Code::Game::PlayFabService>();
    });
}

GameRun::~GameRun() = default;

Code::Game::GameController& GameRun::Controller()
{
    // A run built with withController false leaves the pointer null; throwing gives the test a
    // message instead of a null dereference.
    if (!controller_) throw std::logic_error("this run has no controller");
    return *controller_;
}

Code::Game::PlayFabService& GameRun::Service() { return *service_; }

Engine::PlatformServices& GameRun::Platform() { return *scene_->GetSystem<Engine::PlatformServices>(); }

Engine::HttpClient& GameRun::Http() { return scene_->GetSystem<Engine::HttpSystem>()->Client(); }

void GameRun::Frame()
{
    const auto until = std::chrono::steady_clock::now() + patience;
    Engine::HttpClient& http = Http();
    // One ready answer ends the wait, even with others still pending. When patience runs out the
    // tick happens anyway, so a held request slows frames down but never stops game time.
    while (http.PendingCount() > 0 && http.ReadyCount() == 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    scene_->Tick(kDt);
}

void GameRun::Frames(int count)
{
    for (int i = 0; i < count; ++i) Frame();
}

bool GameRun::FramesUntil(const std::function<bool()>& done, std::chrono::milliseconds deadline)
{
    const auto until = std::chrono::steady_clock::now() + deadline;
    // The condition is tested before the deadline: one that already holds steps no frame, and one
    // met by the last frame still counts as success.
    while (!done()) {
        if (std::chrono::steady_clock::now() >= until) return false;
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool GameRun::Settle(std::chrono::milliseconds deadline)
{
    // A push owed by a recent save goes out once the spacing has passed; wait past it first.
    const auto quietSince = std::chrono::steady_clock::now();
    // The quiet time counts from this call, not from the last request, so the deadline must be
    // longer than twice the push spacing or the result is false even when nothing is going on.
    return FramesUntil(
        [&] {
            return Http().PendingCount() == 0 && Service().PushesIdle() &&
                   std::chrono::steady_clock::now() - quietSince > 2 * Code::Game::PlayFabService::kPushSpacing;
        },
        deadline);
}

nlohmann::json GameRun::StoredProfile()
{
    const std::string text = Platform().Preferences().GetString(Code::Game::ProfileStore::kPlayerDataKey, "");
    // With exceptions off, malformed text gives a discarded value, which a test can detect with
    // is_discarded().
    return nlohmann::json::parse(text, nullptr, false);
}

bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds deadline)
{
    const auto until = std::chrono::steady_clock::now() + deadline;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void WipeLocalStore(const std::filesystem::path& dataFolder)
{
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder))
        if (entry.path().filename().string().starts_with(Engine::PlatformServices::PreferencesFileName))
            std::filesystem::remove(entry.path());
}

} // namespace BackendTests
