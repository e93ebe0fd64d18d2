#pragma once
// One start of the game on a data folder: a scene with the platform services (settings given as
// overrides), the real HTTP client, the controller and the backend service, loaded like the game
// loads its scene (the controller's creation hook starts the connection routine). Without the
// controller, the test drives the service itself.
//
// Frames are 1/60 s of game time. The HTTP worker is real, so while requests are in flight a frame
// first waits a little (at most `patience`) for an answer: loopback answers then arrive within a
// frame or two of game time, as they would on a phone at a normal frame rate.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/Settings.h"
#include "game/backend/PlayFabService.h"
#include "game/core/GameController.h"

namespace BackendTests {

class GameRun {
public:
    static constexpr float kDt = 1.0f / 60.0f;

    // `ownDevice`: the device id comes from the data folder alone (a second device on this machine).
    GameRun(const std::filesystem::path& dataFolder, const Engine::Settings::Overrides& settings,
            bool withController = true, bool ownDevice = false);
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    Code::Game::GameController& Controller();
    Code::Game::PlayFabService& Service();
    Engine::Scene& Scene() { return *scene_; }
    Engine::PlatformServices& Platform();
    Engine::HttpClient& Http();
    std::string DeviceId() { return Platform().GetDeviceId().Value(); }

    void Frame();
    void Frames(int count);
    // Frames until `done` holds or the wall-clock deadline passes; answers done().
    bool FramesUntil(const std::function<bool()>& done, std::chrono::milliseconds deadline = std::chrono::seconds(10));
    // Frames until no request is in flight and no push is owed or in flight, and at least a little
    // past the push spacing (so a routine waiting on game time has moved on too).
    bool Settle(std::chrono::milliseconds deadline = std::chrono::seconds(10));

    // The profile document in the preferences store, parsed.
    nlohmann::json StoredProfile();

    std::chrono::milliseconds patience{20};

private:
    std::unique_ptr<Engine::Scene> scene_;
    Code::Game::GameController* controller_ = nullptr;
    Code::Game::PlayFabService* service_ = nullptr;
};

// Waits, without stepping any frame, until `done` holds or the wall-clock deadline passes; answers
// done(). For what other threads do (a request reaching the service) while game time stands still.
bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds deadline = std::chrono::seconds(10));

// Removes the preferences store of a data folder, as uninstalling the game does (the device stays).
void WipeLocalStore(const std::filesystem::path& dataFolder);

} // namespace BackendTests
