/*
 * Builds the whole camera set-up from one JSON document, with a built-in default for every number.
 * The real camera carries the brain; the virtual cameras only describe views, and the timelines
 * describe moves between them. The order matters: the cameras are made first and entered by name
 * in a map, the timelines look their cameras up in that map, and the controller receives both sets
 * last. A missing document or section still gives a full rig, only with default views and empty
 * moves.
 */
#include "content/field/CameraRig.h"

#include <map>
#include <string>

#include "content/field/DataReader.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraTimeline.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/parabola/Ball.h"
#include "game/camera/CameraController.h"
#include "game/core/FollowBallZPos.h"
#include "game/util/FollowPlayerDirectly.h"
#include "game/parabola/StrikeImpact.h"
#include "game/timedtap/TimedTapController.h"

namespace Content {

namespace {

using Code::Game::Camera::CameraController;
using Timelines = CameraController::Timelines;

// Ties a key of the "timelines" section to the controller field that receives the move, so one
// loop can fill them all.
struct NamedTimeline {
    const char* key;
    Engine::Handle<Engine::CameraTimeline> Timelines::*field;
};

// A timeline field added to the controller needs a row here, or it is never filled. Not every pair
// of views has a move: football, for one, is reached only from main.
constexpr NamedTimeline kTimelines[] = {
    {"mainToClothing", &Timelines::mainToClothingTimeline},
    {"mainToFootball", &Timelines::mainToFootballTimeline},
    {"clothingToMain", &Timelines::clothingToMainTimeline},
    {"clothingToFace", &Timelines::clothingToFaceTimeline},
    {"clothingToBack", &Timelines::clothingToBackTimeline},
    {"faceToBack", &Timelines::faceToBackTimeline},
    {"faceToClothing", &Timelines::faceToClothingTimeline},
    {"faceToMain", &Timelines::faceToMainTimeline},
    {"backToFace", &Timelines::backToFaceTimeline},
    {"backToClothing", &Timelines::backToClothingTimeline},
    {"backToMain", &Timelines::backToMainTimeline},
    {"footballToMain", &Timelines::footballToMainTimeline},
    {"footballToClothing", &Timelines::footballToClothingTimeline},
};

// Places a fixed view. Both "from" and "lookAt" are world-axis offsets from the anchor, read once,
// so the camera does not follow if the footballer or ball moves later. With the defaults and a
// footballer at the origin, the camera stands at (0, 1.5, 2) and looks at (0, 1.2, 0), slightly
// downwards.
Engine::VirtualCamera& CloseUp(Engine::Scene& scene, Engine::SceneObject& rig, const std::string& name,
                               const nlohmann::json& data, const DataReader& r, glm::vec3 footballer, glm::vec3 ball)
{
    const glm::vec3 anchor = r.Bool(data, "aroundBall", false) ? ball : footballer;
    Engine::SceneObject& object = scene.CreateObject(name, &rig);
    object.GetTransform().SetPosition(anchor + r.Vec3(data, "from", {0.0f, 1.5f, 2.0f}));
    Engine::SceneObject& target = scene.CreateObject(name + "Target", &rig);
    target.GetTransform().SetPosition(anchor + r.Vec3(data, "lookAt", {0.0f, 1.2f, 0.0f}));
    auto& camera = object.AddComponent<Engine::VirtualCamera>();
    camera.SetLookAt(&target);
    camera.SetFieldOfView(r.Float(data, "fieldOfView", 40.0f));
    return camera;
}

// A white sheet just in front of the lens that the PERFECT strike flashes.
void StrikeImpact(Engine::Scene& scene, Engine::SceneObject& view, Engine::SceneObject& ball,
                  Engine::CameraBrain& brain)
{
    Engine::SceneObject& flash = scene.CreateObject("StrikeFlash", &view);
    // The sheet has to lie beyond the near plane, which is 0.3 by default; a "near" above 0.5 in
    // the data would cut it away. At this distance its 4 by 4 size reaches 76 degrees to each
    // side, well past the edges of the default 58 degree view.
    flash.GetTransform().SetLocalPosition({0.0f, 0.0f, 0.5f});
    // Alpha 0 keeps the sheet invisible until the component, which gets this material, raises it.
    auto material = Engine::Material::Colored({1.0f, 0.98f, 0.9f, 0.0f}, Engine::ShadingModel::Unlit);
    material->blend = Engine::BlendMode::Transparent;
    material->doubleSided = true;
    material->fog = false;
    flash.AddComponent<Engine::MeshRenderer>(
        std::make_shared<const Engine::Mesh>(Engine::MeshBuilder::Quad(4.0f, 4.0f)), material);
    Code::Game::Parabola::StrikeImpact::References refs;
    refs.ball = ball.GetComponent<Code::Game::Parabola::Ball>();
    // Looked up in the scene, so the tap controller must exist before the rig is built.
    refs.tap = scene.FindObjectOfType<Code::Game::TimedTap::TimedTapController>();
    refs.brain = &brain;
    refs.flash = &flash;
    refs.flashMaterial = material;
    view.AddComponent<Code::Game::Parabola::StrikeImpact>().Assign(refs, {});
}

} // namespace

// The ball and the footballer must already stand at their starting places, because the views are
// positioned from them here.
void CameraRig::Build(Engine::Scene& scene, Engine::SceneObject& ball, Engine::SceneObject& footballer,
                      const std::filesystem::path& contentFolder)
{
    const std::string path = (contentFolder / kFileName).string();
    // The sections below are references into this document, so it has to live until the end of the
    // function.
    const nlohmann::json doc = DataReader::LoadFile(path);
    const DataReader r(path);
    const nlohmann::json& brainData = r.Object(doc, "brain");
    const nlohmann::json& follow = r.Object(doc, "follow");

    Engine::SceneObject& rig = scene.CreateObject("CameraRig");
    Engine::SceneObject& view = scene.CreateObject("MainCamera", &rig);
    view.SetTag("MainCamera");
    auto& camera = view.AddComponent<Engine::Camera>();
    camera.SetFieldOfView(r.Float(brainData, "fieldOfView", 58.0f));
    camera.SetClipPlanes(r.Float(brainData, "near", 0.3f), r.Float(brainData, "far", 1500.0f));
    auto& brain = view.AddComponent<Engine::CameraBrain>();
    brain.SetDefaultBlend(r.Float(brainData, "defaultBlend", 1.0f));
    StrikeImpact(scene, view, ball, brain); // after the brain: it shakes the view the brain wrote

    // The follower is a sibling of the ball rather than its child, so the ball's spin never
    // reaches the camera. BallLook hangs under it and by default aims half a unit below the ball.
    Engine::SceneObject& onBall = scene.CreateObject("BallFollower", &rig);
    onBall.AddComponent<Code::Game::Util::FollowPlayerDirectly>();
    onBall.GetTransform().SetPosition(ball.GetTransform().Position());
    Engine::SceneObject& ballLook = scene.CreateObject("BallLook", &onBall);
    ballLook.GetTransform().SetLocalPosition(r.Vec3(follow, "lookOffset", {0.0f, -0.5f, 0.0f}));
    Engine::SceneObject& ahead = scene.CreateObject("LookAhead", &rig);
    const glm::vec3 lookAhead = r.Vec3(follow, "lookAhead", {0.0f, -9.0f, 50.0f});
    // Only z is measured from the ball; x and y are plain world values. With the ball at z = 10
    // the default point is (0, -9, 60).
    ahead.GetTransform().SetPosition({lookAhead.x, lookAhead.y, ball.GetTransform().Position().z + lookAhead.z});
    ahead.AddComponent<Code::Game::FollowBallZPos>().AssignBall(&ball);

    CameraController::Cameras cameras;
    // Follows the ball's follower at an offset. Only the exact word "ahead" in "lookAt" picks the
    // point down the field; any other text means the ball, without a warning.
    Engine::SceneObject& mainObject = scene.CreateObject("MainVirtualCamera", &rig);
    auto& main = mainObject.AddComponent<Engine::VirtualCamera>();
    main.SetFollow(&onBall);
    main.SetFollowOffset(r.Vec3(follow, "offset", {0.0f, 2.3f, -6.8f}));
    main.SetDamping(r.Vec3(follow, "damping", {0.35f, 0.45f, 0.0f}));
    // Looking at the ball keeps it in the middle of the view all through the kick; the point ahead
    // of the ball is the alternative for a flatter view down the field.
    main.SetLookAt(r.String(follow, "lookAt", "ball") == "ahead" ? &ahead : &ballLook);
    main.SetFieldOfView(r.Float(follow, "fieldOfView", 58.0f));
    // The strike swings the view up after the ball instead of cutting to it.
    main.SetLookDamping(r.Float(follow, "lookDamping", 0.0f));
    main.SetMaxTurnRate(r.Float(follow, "maxTurnRate", 0.0f));
    cameras.mainCamera = &main;

    const glm::vec3 footballerAt = footballer.GetTransform().Position();
    const glm::vec3 ballAt = ball.GetTransform().Position();
    const nlohmann::json& closeUps = r.Object(doc, "closeUps");
    // The names by which the authored shots refer to cameras. "MainCamera" here means the main
    // virtual camera, not the scene object of that name, which holds the real one.
    std::map<std::string, Engine::VirtualCamera*> byName{{"MainCamera", &main}};
    // Each name is at once the JSON key, the object's name and the map key. A close-up without
    // data is still created from defaults, so the lookups below find all six.
    for (const char* name :
         {"ClothingCamera", "FootballCamera", "FaceCamera", "BackNumberCamera", "MiddleCameraOne", "MiddleCameraTwo"})
        byName[name] = &CloseUp(scene, rig, name, r.Object(closeUps, name), r, footballerAt, ballAt);
    cameras.clothingCamera = byName["ClothingCamera"];
    cameras.footballCamera = byName["FootballCamera"];
    cameras.faceCamera = byName["FaceCamera"];
    cameras.backNumberCamera = byName["BackNumberCamera"];
    cameras.middleCameraOne = byName["MiddleCameraOne"];
    cameras.middleCameraTwo = byName["MiddleCameraTwo"];

    Timelines timelines;
    const nlohmann::json& authored = r.Object(doc, "timelines");
    // Uses find rather than [], so an unknown name in the data gives null and does not add an
    // empty entry to the map.
    const auto find = [&byName](const std::string& name) -> Engine::VirtualCamera* {
        auto it = byName.find(name);
        return it == byName.end() ? nullptr : it->second;
    };
    // A move without shots is only warned about; its timeline is still created and assigned, so
    // the controller has one for every row of the table.
    for (const NamedTimeline& named : kTimelines) {
        Engine::SceneObject& object = scene.CreateObject(std::string(named.key) + "Timeline", &rig);
        auto& timeline = object.AddComponent<Engine::CameraTimeline>();
        timeline.SetBrain(&brain);
        if (timeline.LoadClips(r.Array(authored, named.key), find) == 0)
            r.Warn(std::string("the move \"") + named.key + "\" has no shots");
        timelines.*named.field = &timeline;
    }

    // Added last, once every camera and timeline it is given exists.
    auto& controller = rig.AddComponent<CameraController>();
    controller.Assign(cameras, timelines);
}

} // namespace Content
