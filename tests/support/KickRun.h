#pragma once
// One start of the whole game scene, headless, the way the shell builds it (physics, silent
// audio, the null renderer, the platform services in a temporary data folder), for scenario
// tests that follow a kick on the clock.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/DataFolder.h"
#include "tests/support/Ref.h"
#include "tests/support/WholeGame.h"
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
#include "game/timedtap/ArrowController.h"
#include "game/parabola/Ball.h"
#include "game/camera/CameraController.h"
#include "game/character/CharacterAnimator.h"
#include "game/parabola/ParabolaController.h"
#include "game/core/PlayerInputController.h"
#include "game/timedtap/TimedTapController.h"
#include "game/ui/GameOverUIController.h"
#include "game/ui/InGameUIController.h"
#include "game/ui/MainMenuUIController.h"

namespace KickScenario {

using TestSupport::Ref;

using TestSupport::DataFolder;

class KickRun : public TestSupport::WholeGame {
public:
    explicit KickRun(std::uint64_t seed = 7) : scene(Started(seed))
    {
        services = &Platform();
        audio = &Ref(scene.GetSystem<Engine::AudioSystem>());
        controller = &Controller();
        ball = &Ref(scene.FindObjectOfType<Code::Game::Parabola::Ball>());
        tap = &Code::Game::TimedTap::TimedTapController::Instance();
        arrow = &Ref(scene.FindObjectOfType<Code::Game::TimedTap::ArrowController>());
        steering = &Code::Game::PlayerInputController::Instance();
        flight = &Ref(controller->BallParabolaController.Get());
        cameras = &Ref(scene.FindObjectOfType<Code::Game::Camera::CameraController>());
        animator = &Ref(Ref(controller->PlayerModel.Get()).GetComponent<Code::Game::Character::CharacterAnimator>());
    }

    // Runs frames until `seconds` of scaled time have passed since `from`.
    void RunTo(double from, double seconds) { RunToTime(from + seconds - 1e-6); }
    // Waits for the arrow to read `color` and taps at once; returns the time of the tap.
    double TapOn(Code::Game::TimedTap::ETapColor color)
    {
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
    std::vector<Code::Game::Goal*> Goals() const { return scene.FindObjectsOfType<Code::Game::Goal>(); }

    Engine::Scene& scene; // the game's one scene, started with the run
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

private:
    Engine::Scene& Started(std::uint64_t seed)
    {
        Start(540, 960, seed);
        return Scene();
    }
};

} // namespace KickScenario
