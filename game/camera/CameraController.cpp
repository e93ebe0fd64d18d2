/*
 * Switches the camera rig between views by stopping and playing timelines, with
 * CurrentActiveCamera as the state that picks the timeline. Each Set...Camera move names timelines
 * as pointers to members of Timelines, which Stop and Play resolve against timelines_, so Assign
 * has to come before the first move. The z damping of the main camera runs apart from the moves,
 * as a routine that outlives the call that started it.
 */
#include "game/camera/CameraController.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/camera/CameraTimeline.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace Code::Game::Camera {

void CameraController::Assign(const Cameras& cameras, const Timelines& timelines)
{
    cameras_ = cameras;
    timelines_ = timelines;
}

// Both hooks are replaced together, so passing an empty function switches that one off.
void CameraController::SetCharacterMenuRoutines(TopBottomRoutine topBottom, CarouselRoutine carousel)
{
    hideAndShowTopBottomContainer_ = std::move(topBottom);
    hideAndShowCarousselContainer_ = std::move(carousel);
}

void CameraController::OnCreate()
{
    // A handle that resolves to nothing is skipped here and in the loop below, so a partly
    // assigned rig can still be created.
    if (Engine::VirtualCamera* main = cameras_.mainCamera.Get()) main->SetEnabled(true);
    for (const auto* camera : {&cameras_.clothingCamera, &cameras_.footballCamera, &cameras_.faceCamera,
                               &cameras_.backNumberCamera, &cameras_.middleCameraOne, &cameras_.middleCameraTwo})
        if (Engine::VirtualCamera* c = camera->Get()) c->SetEnabled(false);
}

// Unset timelines are passed over silently, unlike in Play, because stopping nothing leaves the
// view as it was.
void CameraController::Stop(std::initializer_list<TimelineField> timelines)
{
    for (TimelineField field : timelines)
        if (Engine::CameraTimeline* timeline = (timelines_.*field).Get()) timeline->Stop();
}

void CameraController::Play(TimelineField field)
{
    Engine::CameraTimeline* timeline = (timelines_.*field).Get();
    // The warning does not reach the calling move: it still sets CurrentActiveCamera and returns
    // true, so later moves start from the new view.
    if (!timeline) {
        Engine::Log::Warning("CameraController: a camera timeline is not set; the view does not move");
        return;
    }
    // Rewinding first lets a timeline that has already run start from its beginning again, and
    // evaluating at 0 applies that start before playback goes on.
    timeline->SetTime(0.0f);
    timeline->Evaluate();
    timeline->Play();
}

void CameraController::StartMenuRoutines(float t1, float t2, bool keepHiding)
{
    // Calling an empty std::function would throw, hence the test on each hook. The two are
    // independent, so one may run without the other.
    if (hideAndShowTopBottomContainer_) StartRoutine(hideAndShowTopBottomContainer_(t1));
    if (hideAndShowCarousselContainer_) StartRoutine(hideAndShowCarousselContainer_(t2, keepHiding));
}

void CameraController::NoMove(const char* operation)
{
    // Has to run before the move assigns CurrentActiveCamera, since the message names the view
    // being left.
    Engine::Log::Error(std::string("CameraController: ") + operation + " has no move from " +
                       std::string(ToString(CurrentActiveCamera)));
}

bool CameraController::SetMainCamera()
{
    // The stops come before the switch, so they take effect even when the move is then refused.
    Stop({&Timelines::mainToClothingTimeline, &Timelines::mainToFootballTimeline});
    // Each view has its own case and there is no default. A new ECameraType value without a case
    // would drop out of the switch and set MAIN with no timeline played.
    switch (CurrentActiveCamera) {
    case ECameraType::CLOTHING: Play(&Timelines::clothingToMainTimeline); break;
    case ECameraType::FOOTBALL: Play(&Timelines::footballToMainTimeline); break;
    case ECameraType::FACE: Play(&Timelines::faceToMainTimeline); break;
    case ECameraType::BACKNBR: Play(&Timelines::backToMainTimeline); break;
    case ECameraType::MAIN: NoMove("SetMainCamera"); return false;
    }
    CurrentActiveCamera = ECameraType::MAIN;
    return true;
}

bool CameraController::SetClothingCamera()
{
    Stop({&Timelines::clothingToMainTimeline, &Timelines::clothingToBackTimeline, &Timelines::clothingToFaceTimeline});
    switch (CurrentActiveCamera) {
    case ECameraType::MAIN: Play(&Timelines::mainToClothingTimeline); break;
    case ECameraType::FOOTBALL: Play(&Timelines::footballToClothingTimeline); break;
    case ECameraType::FACE:
        // Only the moves from the face and back views start the menu routines here; coming from
        // the field or the football plays the timeline alone.
        StartMenuRoutines(1.0f, 1.0f, false);
        Play(&Timelines::faceToClothingTimeline);
        break;
    case ECameraType::BACKNBR:
        StartMenuRoutines(2.0f, 1.0f, false);
        Play(&Timelines::backToClothingTimeline);
        break;
    // Already at the target: nothing plays, yet the move counts as done and returns true, where
    // the other moves with a current-view check refuse this case.
    case ECameraType::CLOTHING: break;
    }
    CurrentActiveCamera = ECameraType::CLOTHING;
    return true;
}

bool CameraController::SetFootballCamera()
{
    Stop({&Timelines::footballToClothingTimeline, &Timelines::footballToMainTimeline});
    // No switch on the current view: the timeline from the field plays whatever
    // CurrentActiveCamera holds, and the move cannot fail.
    Play(&Timelines::mainToFootballTimeline);
    CurrentActiveCamera = ECameraType::FOOTBALL;
    return true;
}

bool CameraController::SetFaceCamera()
{
    Stop({&Timelines::faceToBackTimeline, &Timelines::faceToClothingTimeline, &Timelines::faceToMainTimeline});
    switch (CurrentActiveCamera) {
    case ECameraType::CLOTHING:
        StartMenuRoutines(1.0f, 1.0f, false);
        Play(&Timelines::clothingToFaceTimeline);
        break;
    case ECameraType::BACKNBR:
        StartMenuRoutines(2.0f, 2.0f, false);
        Play(&Timelines::backToFaceTimeline);
        break;
    // These views share one refusal, which returns before the assignment below and so keeps
    // CurrentActiveCamera.
    case ECameraType::MAIN:
    case ECameraType::FOOTBALL:
    case ECameraType::FACE: NoMove("SetFaceCamera"); return false;
    }
    CurrentActiveCamera = ECameraType::FACE;
    return true;
}

bool CameraController::SetBackNMBRCamera()
{
    Stop({&Timelines::backToClothingTimeline, &Timelines::backToFaceTimeline, &Timelines::backToMainTimeline});
    switch (CurrentActiveCamera) {
    case ECameraType::CLOTHING:
        // Both ways into the back view pass keepHiding as true; every other move that starts the
        // carousel routine passes false.
        StartMenuRoutines(2.0f, 2.0f, true);
        Play(&Timelines::clothingToBackTimeline);
        break;
    case ECameraType::FACE:
        StartMenuRoutines(2.0f, 2.0f, true);
        Play(&Timelines::faceToBackTimeline);
        break;
    case ECameraType::MAIN:
    case ECameraType::FOOTBALL:
    case ECameraType::BACKNBR: NoMove("SetBackNMBRCamera"); return false;
    }
    CurrentActiveCamera = ECameraType::BACKNBR;
    return true;
}

void CameraController::SetCameraZDamp(float zDamp, float zDampTime)
{
    // The handle is kept in a member because the routine needs the camera again after this call
    // has returned.
    transposer = cameras_.mainCamera;
    Engine::VirtualCamera* follow = transposer.Get();
    if (!follow) {
        Engine::Log::Warning("CameraController: no main camera; the kick's follow damping is not set");
        return;
    }
    // Set before the routine starts, as the routine later reads its starting value back from the
    // camera.
    follow->SetZDamping(zDamp);
    StartRoutine(WaitForDampTimeComplete(zDampTime));
}

Engine::Routine CameraController::WaitForDampTimeComplete(float zDampTime)
{
    elapsedTime = 0.0f;
    co_await Engine::Wait::Seconds(zDampTime);
    // The camera may have gone during the wait, so the handle is resolved again here and once more
    // on each frame of the loop.
    Engine::VirtualCamera* follow = transposer.Get();
    if (!follow) co_return;
    // Read after the hold, so a damping changed meanwhile becomes the start of the easing.
    const float d0 = follow->ZDamping();
    while (elapsedTime < waitTime) {
        if ((follow = transposer.Get()) == nullptr) co_return;
        // With d0 = 2 and waitTime = 2.5, an elapsedTime of 1.25 gives 1. The first pass writes d0
        // itself. A waitTime of 0 skips the loop, so nothing is divided by it and the damping
        // stays at d0.
        follow->SetZDamping(d0 + (0.0f - d0) * (elapsedTime / waitTime));
        elapsedTime += GetScene().Time().Delta();
        co_await Engine::Wait::NextFrame();
    }
}

void CameraController::Describe(nlohmann::json& out) const
{
    out["CurrentActiveCamera"] = std::string(ToString(CurrentActiveCamera));
    // The key is left out when there is no main camera, so readers must not count on it.
    if (const Engine::VirtualCamera* main = cameras_.mainCamera.Get()) out["zDamping"] = main->ZDamping();
}

} // namespace Code::Game::Camera
