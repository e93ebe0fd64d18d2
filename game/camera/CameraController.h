#pragma once
// Moves the view between the field (MAIN) and the close-ups of the customisation menus by playing
// authored camera timelines (set time 0, evaluate, play), and shapes the main camera's follow
// along z for the kick.
//
// Each move first stops the timelines that lead away from its target view, then plays the one
// from CurrentActiveCamera, then sets CurrentActiveCamera. A move the rig has no timeline for
// (SetMainCamera from MAIN, SetFaceCamera from MAIN, FOOTBALL or FACE, SetBackNMBRCamera from
// MAIN, FOOTBALL or BACKNBR) is logged as an error after its stops: nothing plays and
// CurrentActiveCamera is kept; the move answers false, and the caller's action ends there, as
// it would at a thrown error. Some moves inside the character menu also start the menu's two
// hide-and-show routines on this controller, before the timeline plays.
//
// SetCameraZDamp (at the tap): the main camera's z damping is set, held for zDampTime seconds,
// then eased linearly towards 0 over waitTime seconds, one step per frame (routine stage 5,
// scaled time); it is left at the last value, near 0.
//
// Creation hook: the main camera enabled, the other six disabled. The controller does not
// register itself; Instance() finds it in the scene.
#include <functional>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/base/Singleton.h"
#include "game/camera/ECameraType.h"

namespace Engine {
class CameraTimeline;
class VirtualCamera;
} // namespace Engine

namespace Code::Game::Camera {

class CameraController : public Base::Singleton<CameraController> {
public:
    struct Cameras {
        Engine::Handle<Engine::VirtualCamera> mainCamera;
        Engine::Handle<Engine::VirtualCamera> clothingCamera;
        Engine::Handle<Engine::VirtualCamera> footballCamera;
        Engine::Handle<Engine::VirtualCamera> faceCamera;
        Engine::Handle<Engine::VirtualCamera> backNumberCamera;
        Engine::Handle<Engine::VirtualCamera> middleCameraOne;
        Engine::Handle<Engine::VirtualCamera> middleCameraTwo;
    };
    struct Timelines {
        Engine::Handle<Engine::CameraTimeline> mainToClothingTimeline;
        Engine::Handle<Engine::CameraTimeline> mainToFootballTimeline;
        Engine::Handle<Engine::CameraTimeline> clothingToMainTimeline;
        Engine::Handle<Engine::CameraTimeline> clothingToFaceTimeline;
        Engine::Handle<Engine::CameraTimeline> clothingToBackTimeline;
        Engine::Handle<Engine::CameraTimeline> faceToBackTimeline;
        Engine::Handle<Engine::CameraTimeline> faceToClothingTimeline;
        Engine::Handle<Engine::CameraTimeline> faceToMainTimeline;
        Engine::Handle<Engine::CameraTimeline> backToFaceTimeline;
        Engine::Handle<Engine::CameraTimeline> backToClothingTimeline;
        Engine::Handle<Engine::CameraTimeline> backToMainTimeline;
        Engine::Handle<Engine::CameraTimeline> footballToMainTimeline;
        Engine::Handle<Engine::CameraTimeline> footballToClothingTimeline;
    };
    // The character menu's routines (its top and bottom bars; its carousel), started on this
    // controller by some moves. Set by the character menu; unset hooks are skipped.
    using TopBottomRoutine = std::function<Engine::Routine(float t1)>;
    using CarouselRoutine = std::function<Engine::Routine(float t2, bool keepHiding)>;

    static constexpr float kDefaultWaitTime = 2.5f;

    ECameraType CurrentActiveCamera = ECameraType::MAIN;

    // Set by the scene assembly.
    void Assign(const Cameras& cameras, const Timelines& timelines);
    void SetWaitTime(float seconds) { waitTime = seconds; }
    void SetCharacterMenuRoutines(TopBottomRoutine topBottom, CarouselRoutine carousel);

    bool SetMainCamera();
    bool SetClothingCamera();
    bool SetFootballCamera(); // always moves
    bool SetFaceCamera();
    bool SetBackNMBRCamera();
    void SetCameraZDamp(float zDamp, float zDampTime);

    const Cameras& GetCameras() const { return cameras_; }
    const Timelines& GetTimelines() const { return timelines_; }
    float WaitTime() const { return waitTime; }

    void OnCreate() override;
    std::string_view TypeName() const override { return "CameraController"; }
    void Describe(nlohmann::json& out) const override;

private:
    using TimelineField = Engine::Handle<Engine::CameraTimeline> Timelines::*;

    void Stop(std::initializer_list<TimelineField> timelines);
    void Play(TimelineField timeline);
    void StartMenuRoutines(float t1, float t2, bool keepHiding);
    void NoMove(const char* operation);
    Engine::Routine WaitForDampTimeComplete(float zDampTime);

    Cameras cameras_;
    Timelines timelines_;
    Engine::Handle<Engine::VirtualCamera> transposer;
    TopBottomRoutine hideAndShowTopBottomContainer_;
    CarouselRoutine hideAndShowCarousselContainer_;
    float elapsedTime = 0.0f;
    float waitTime = kDefaultWaitTime;
};

} // namespace Code::Game::Camera
