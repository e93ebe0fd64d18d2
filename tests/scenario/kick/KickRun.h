#pragma once
// One start of the whole game scene, headless, the way the shell builds it (physics, silent
// audio, the null renderer, the platform services in a temporary data folder), for scenario
// tests that follow a kick on the clock.
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "content/GameScene.h"
#include "tests/support/DataFolder.h"
#include "tests/support/Ref.h"
#include "engine/audio/AudioSystem.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/NullRenderer.h"
#include "game/core/GameController.h"
#include "game/core/Goal.h"
#include "game/core/GoalsHolder.h"
#include "game/kick/ArrowController.h"
#include "game/kick/Ball.h"
#include "game/kick/CameraController.h"
#include "game/kick/CharacterAnimator.h"
#include "game/kick/ParabolaController.h"
#include "game/kick/PlayerInputController.h"
#include "game/kick/TimedTapController.h"
#include "game/ui/GameOverUIController.h"
#include "game/ui/InGameUIController.h"
#include "game/ui/MainMenuUIController.h"

namespace KickScenario {

using TestSupport::Ref;

using TestSupport::DataFolder;

class KickRun {
public:
    static constexpr float kDt = 1.0f / 60.0f;

    // The order matters: the folder must exist as an object before its path goes into the options,
    // the systems are added before the scene is loaded, and the pointers can be looked up only
    // once loading has created the objects. Any lookup through Ref that finds nothing throws here,
    // so a test never starts with a half-filled fixture.
    explicit KickRun(std::uint64_t seed = 7) : data_(std::make_unique<DataFolder>()), scene(seed)
    {
        Engine::PlatformServices::Options options;
        options.dataFolder = data_->Path();
        services = &scene.AddSystem<Engine::PlatformServices>(options);
        scene.AddSystem<Engine::PhysicsWorld>(scene);
        audio = &scene.AddSystem<Engine::AudioSystem>(Engine::AudioSystem::Mode::Null);
        Engine::NullRenderer::Install(scene);
        scene.Load([](Engine::Scene& s) { Content::BuildGameScene(s); });
        controller = &Ref(scene.FindObjectOfType<Code::Game::GameController>());
        ball = &Ref(scene.FindObjectOfType<Code::Game::Parabola::Ball>());
        tap = &Code::Game::TimedTap::TimedTapController::Instance();
        arrow = &Ref(scene.FindObjectOfType<Code::Game::TimedTap::ArrowController>());
        steering = &Code::Game::PlayerInputController::Instance();
        flight = &Ref(controller->BallParabolaController.Get());
        cameras = &Ref(scene.FindObjectOfType<Code::Game::Camera::CameraController>());
        animator = &Ref(Ref(controller->PlayerModel.Get()).GetComponent<Code::Game::Character::CharacterAnimator>());
    }

    void Tick(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) scene.Tick(kDt);
    }
    double Time() const { return scene.Time().Time(); }
    // Runs frames until `seconds` of scaled time have passed since `from`.
    void RunTo(double from, double seconds)
    {
        while (Time() < from + seconds - 1e-6) Tick();
    }
    bool RunUntil(const std::function<bool()>& done, double limit)
    {
        // The condition is tested before the first frame, so one that already holds costs no time.
        // The limit is measured on the scene's clock, not in real seconds.
        const double until = Time() + limit;
        while (!done()) {
            if (Time() > until) return false;
            Tick();
        }
        return true;
    }
    // Waits for the arrow to read `color` and taps at once; returns the time of the tap.
    double TapOn(Code::Game::TimedTap::ETapColor color)
    {
        // The colour is read and the tap made between the same two frames, so the arrow cannot
        // move on in between. Five seconds without a match throws, as the test would have nothing
        // to follow.
        if (!RunUntil([&] { return arrow->CurrentOverlappingColor() == color; }, 5.0))
            throw std::logic_error("the arrow never reached the zone");
        tap->PerformTap();
        return Time();
    }
    // Taps on `color` and plays the run to its end; false when it did not end in time.
    bool PlayRun(Code::Game::TimedTap::ETapColor color, double limit = 240.0)
    {
        TapOn(color);
        return RunUntil([&] { return Ref(controller->GameOverUIController.Get()).IsOpen(); }, limit);
    }

    Engine::RigidBody& Body() { return Ref(ball->rb.Get()); }
    glm::vec3 BallPosition() const { return ball->GetTransform().Position(); }
    Engine::VirtualCamera& MainCamera() { return Ref(cameras->GetCameras().mainCamera.Get()); }
    Engine::Haptics& Haptics() { return services->GetHaptics(); }
    // Asks the scene afresh on each call, so goals of segments streamed in since the last call are
    // included.
    std::vector<Code::Game::Goal*> Goals() const { return scene.FindObjectsOfType<Code::Game::Goal>(); }

private:
    // Members are built in order of declaration and destroyed in reverse. Moving this below the
    // scene would delete the folder while the platform services still exist.
    std::unique_ptr<DataFolder> data_; // outlives the scene

public:
    Engine::Scene scene;
    // None of these are owned here. They stay null until the constructor has loaded the scene.
    Engine::PlatformServices* services = nullptr;
    Engine::AudioSystem* audio = nullptr;
    Code::Game::GameController* controller = nullptr;
    Code::Game::Parabola::Ball* ball = nullptr;
    Code::Game::TimedTap::TimedTapController* tap = nullptr;
    Code::Game::TimedTap::ArrowController* arrow = nullptr;
    Code::Game::PlayerInputController* steering = nullptr;
    Code::Game::Parabola::ParabolaController* flight = nullptr;
    Code::Game::Camera::CameraController* cameras = nullptr;
    Code::Game::Character::CharacterAnimator* animator = nullptr;
};

} // namespace KickScenario
