/*
 * Build() works in two stages inside the harness's Load: the services and systems go in first,
 * then Assemble creates the objects through one helper per part of the scene. The helpers share
 * state through the public pointers, so their order matters: the ball's helper needs the
 * controller, and the steering and cameras need the ball. The ball's references are gathered in
 * ballRefs_ across two helpers and handed over by the last one. After Build a test runs frames and
 * reads the results through the same pointers.
 */
#pragma once
// A small kick scene for unit tests: the controller with its screens and a profile in a temporary
// folder, a physics world with a flat "Ground", the ball on its three-point path, the timed tap
// with an arrow over four tap zones and four tap models, the steering, a main virtual camera
// under the camera rig, the popup maker and the markers. Build() loads it like the game does;
// tests change the public options first and reach everything through the pointers.
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"
#include "tests/support/GameHarness.h"
#include "tests/support/GameScreens.h"
#include "tests/support/Ref.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/LeaderboardAdapter.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/WorldText.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameController.h"
#include "game/ui/custom/CharacterMenuUIController.h"
#include "game/ui/custom/FootballMenuUIController.h"
#include "game/ui/custom/ItemBuyPopupMenuUIController.h"
#include "game/ui/custom/PlayercardMenuUIController.h"
#include "game/timedtap/ArrowController.h"
#include "game/parabola/Ball.h"
#include "game/camera/CameraController.h"
#include "game/character/CharacterAnimator.h"
#include "game/parabola/ParabolaController.h"
#include "game/core/PlayerInputController.h"
#include "game/timedtap/TimedTapController.h"
#include "game/ui/UIController.h"
#include "game/ui/timedTapPopup.h"
#include "game/ui/GameOverUIController.h"
#include "game/ui/InGameUIController.h"
#include "game/ui/MainMenuUIController.h"
#include "game/ui/SettingsMenuUIController.h"

namespace KickTests {

using TestSupport::Ref;

using TestSupport::TempFolder;

struct ZoneSpec {
    std::string tag;
    float centreX;
    float width;
};

class KickFixture : public TestSupport::GameHarness {
public:
    static constexpr float kBallRadius = 0.3f;
    static constexpr float kArrowY = -50.0f; // out of the ball's way

    // Options read by Build().
    std::vector<ZoneSpec> zones{
        {"Red", -0.55f, 0.3f}, {"Orange", -0.25f, 0.3f}, {"Yellow", 0.0f, 0.2f}, {"Orrange-Yellow", 0.25f, 0.3f}};
    std::vector<Code::Game::TimedTap::TimedTapModel> models = DefaultModels();
    // Its height is the ball's radius, so a ball centred here just touches the ground, whose top
    // is at y = 0.
    glm::vec3 endPoint{0.0f, kBallRadius, 40.0f};
    // The middle point of the path, halfway along z between 0 and 40. It does not follow endPoint,
    // so a test that moves the end sets this as well if it wants to keep the shape.
    glm::vec3 apex{0.0f, 12.0f, 20.0f};
    float flightSpeed = 20.0f;
    int screenWidth = 540;
    int screenHeight = 960;
    // Runs at the end of Assemble, when the pointers below are set but Load has not finished, so a
    // test can add objects that start together with the rest.
    std::function<void(Engine::Scene&)> extraBuild;

    // One model for each default zone colour. The order differs from that of `zones`, where yellow
    // comes third and not last, so an index into one list does not fit the other.
    static std::vector<Code::Game::TimedTap::TimedTapModel> DefaultModels()
    {
        using namespace Code::Game::TimedTap;
        return {
            {ETapColor::RED, ETapTiming::BAD, {"Oops", "Meh"}, 1.0f, 0.5f},
            {ETapColor::ORANGE, ETapTiming::OKAY, {"Okay", "Not bad"}, 1.5f, 0.75f},
            {ETapColor::ORANGEYELLOW, ETapTiming::WELLDONE, {"Great", "Nice"}, 2.0f, 1.0f},
            {ETapColor::YELLOW, ETapTiming::PERFECT, {"Perfect!", "Wonderful!"}, 3.0f, 1.0f},
        };
    }

    KickFixture() = default;
    KickFixture(const KickFixture&) = delete;
    KickFixture& operator=(const KickFixture&) = delete;
    // Members of this class are destroyed before the base's scene, so without this call folder_
    // would go while the scene still had its preferences store open in it.
    ~KickFixture() { Quit(); } // the scene ends before its data folder goes

    // The seed is fixed, so runs start from the same random state. The controller returned is the
    // one Assemble sets during Load. The options are read again on each call.
    Code::Game::GameController& Build()
    {
        Load(
            7,
            [this](Engine::Scene& scene) {
                // The folder lives as long as the fixture, so a second Build opens the same file
                // and finds the profile the first one stored.
                scene.Services().Add(std::make_shared<Engine::PreferencesStore>(folder_.Path() / "preferences.db"));
                // A new haptics service and leaderboard for each Build, shared with the scene so
                // that a test can inspect what the game did with them.
                haptics = std::make_shared<Engine::Haptics>();
                scene.Services().Add(haptics);
                leaderboard = std::make_shared<Engine::LeaderboardAdapter>();
                scene.Services().Add(leaderboard);
                Engine::TweenSystem::Of(scene);
                scene.AddSystem<Engine::UI::UiSystem>(scene);
                physics = &scene.AddSystem<Engine::PhysicsWorld>(scene);
                // Set before Assemble, so the canvas and its scaler are created with the screen
                // size already known.
                scene.GetInput().SetScreenSize(screenWidth, screenHeight);
            },
            [this](Engine::Scene& s) { Assemble(s); });
        return *controller;
    }

    // Runs frames until `seconds` of scaled time have passed since now.
    void Run(double seconds) { RunToTime(Time() + seconds - 1e-9); }
    glm::vec3 BallPosition() const { return ball->GetTransform().Position(); }
    // Goes through the ball's own reference, so a test handles the very body the ball uses.
    Engine::RigidBody& Body() { return Ref(ball->rb.Get()); }

    // The raw pointers from here on are set by Assemble and owned by the scene. Quit does not
    // clear them, so they must not be used after it until the next Build has set them again.
    Code::Game::GameController* controller = nullptr;
    Engine::PhysicsWorld* physics = nullptr;
    Code::Game::Parabola::Ball* ball = nullptr;
    Code::Game::Parabola::ParabolaController* flight = nullptr;
    Engine::SceneObject* parabolaRoot = nullptr;
    Engine::SceneObject* endPointObject = nullptr;
    Engine::SceneObject* ground = nullptr;
    Code::Game::TimedTap::TimedTapController* tap = nullptr;
    Code::Game::TimedTap::ArrowController* arrow = nullptr;
    Code::Game::PlayerInputController* steering = nullptr;
    Code::Game::Camera::CameraController* cameras = nullptr;
    Engine::VirtualCamera* mainCamera = nullptr;
    Code::Game::UI::UIController* popups = nullptr;
    Engine::UI::RectTransform* popupHolder = nullptr;
    Code::Game::Character::CharacterAnimator* animator = nullptr;
    Engine::SceneObject* distanceMarker = nullptr;
    Engine::SceneObject* rewardMarker = nullptr;
    Engine::WorldText* distanceText = nullptr;
    Engine::WorldText* rewardText = nullptr;
    Engine::ParticleSystem* groundPuff = nullptr;
    // Shared ownership keeps these two usable after the scene has ended.
    std::shared_ptr<Engine::Haptics> haptics;
    std::shared_ptr<Engine::LeaderboardAdapter> leaderboard;

private:
    void Assemble(Engine::Scene& scene)
    {
        Engine::SceneObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<Engine::UI::Canvas>();
        auto& scaler = canvas.AddComponent<Engine::UI::CanvasScaler>();

        Engine::SceneObject& hub = scene.CreateObject("GameController");
        controller = &hub.AddComponent<Code::Game::GameController>();
        // The controller has to exist by now, because the screens are stored in its fields.
        TestSupport::AddGameScreens(scene, canvas, *controller, true);
        controller->AssignScaler(&scaler);

        // The order follows the dependencies: steering and cameras take the ball made by
        // AddBallAndPath, and AddMarkers completes the references that it began.
        AddGround(scene);
        AddBallAndPath(scene);
        AddTimedTap(scene);
        AddSteering(scene);
        AddCameras(scene);
        AddPopups(scene, canvas);
        AddMarkers(scene);
        if (extraBuild) extraBuild(scene);
    }

    void AddGround(Engine::Scene& scene)
    {
        ground = &scene.CreateObject("Ground");
        ground->SetLayer("Ground");
        // The box is 1 high and centred at -0.5, which puts its top at y = 0. Along z it reaches
        // from -200 to 2200, so there is ground behind the start and far beyond the default end
        // point at 40.
        ground->GetTransform().SetPosition({0.0f, -0.5f, 1000.0f});
        ground->AddComponent<Engine::BoxCollider>(glm::vec3(200.0f, 1.0f, 2400.0f));
    }

    void AddBallAndPath(Engine::Scene& scene)
    {
        parabolaRoot = &scene.CreateObject("ParabolaRoot");
        // The same place as the ball's start below, so the flight begins without a jump. The
        // points are local to the root, which stays where it was created.
        scene.CreateObject("Point 0", parabolaRoot).GetTransform().SetLocalPosition({0.0f, kBallRadius, 0.0f});
        scene.CreateObject("Point 1", parabolaRoot).GetTransform().SetLocalPosition(apex);
        endPointObject = &scene.CreateObject("Point 2", parabolaRoot);
        endPointObject->GetTransform().SetLocalPosition(endPoint);
        // The controller gets the very object that ends the path, so moving it through either one
        // changes both.
        controller->AssignParabolaEndPoint(endPointObject);

        Engine::SceneObject& ballObject = scene.CreateObject("Ball");
        ballObject.GetTransform().SetPosition({0.0f, kBallRadius, 0.0f});
        auto& body = ballObject.AddComponent<Engine::RigidBody>();
        // Kinematic, so gravity does not pull the ball down while it waits or follows the path.
        body.SetKinematic(true);
        body.SetDrag(0.3f);
        auto& sphere = ballObject.AddComponent<Engine::SphereCollider>(kBallRadius);
        sphere.SetBounciness(0.4f);
        flight = &ballObject.AddComponent<Code::Game::Parabola::ParabolaController>();
        flight->ParabolaRoot = parabolaRoot;
        flight->Target = &ballObject;
        flight->Speed = flightSpeed;
        // The ball waits at the start until a test or the game begins the flight.
        flight->Autostart = false;
        ball = &ballObject.AddComponent<Code::Game::Parabola::Ball>();
        controller->BallParabolaController = flight;

        Engine::SceneObject& mesh = scene.CreateObject("BallMesh", &ballObject);
        Engine::SceneObject& puff = scene.CreateObject("GroundPuff", &ballObject);
        // Neither loops nor plays on its own, so a puff that is playing has been set off by
        // something.
        Engine::ParticleSettings once;
        once.looping = false;
        once.playOnAwake = false;
        groundPuff = &puff.AddComponent<Engine::ParticleSystem>(once);

        Code::Game::Parabola::Ball::References refs;
        refs.rb = &body;
        refs.meshTransform = &mesh;
        refs.groundParticles = groundPuff;
        // Kept for AddMarkers, since the marker objects do not exist yet. Assigning the whole
        // struct also drops pointers left from an earlier Build.
        ballRefs_ = refs;
    }

    void AddTimedTap(Engine::Scene& scene)
    {
        Engine::SceneObject& tapObject = scene.CreateObject("TimedTapController");
        tap = &tapObject.AddComponent<Code::Game::TimedTap::TimedTapController>();
        // Each model is copied into an object of its own, so changes made to it during play do not
        // reach `models`, and the next Build starts from the options again.
        for (const auto& model : models)
            tap->AddTimedTapModel(std::make_shared<Code::Game::TimedTap::TimedTapModel>(model));

        Engine::SceneObject& arrowObject = scene.CreateObject("Arrow");
        // Starts inside the default red zone: the arrow is 0.01 wide, so it covers x from -0.655
        // to -0.645, and red spans -0.70 to -0.40.
        arrowObject.GetTransform().SetPosition({-0.65f, kArrowY, 0.0f});
        arrowObject.AddComponent<Engine::RigidBody>().SetKinematic(true);
        arrowObject.AddComponent<Engine::BoxCollider>(glm::vec3(0.01f, 0.1f, 0.1f));
        arrow = &arrowObject.AddComponent<Code::Game::TimedTap::ArrowController>();
        tap->AssignArrow(arrow);
        for (const ZoneSpec& zone : zones) {
            Engine::SceneObject& z = scene.CreateObject("Zone " + zone.tag);
            z.SetTag(zone.tag);
            // At the arrow's height and depth, and larger than it in both, so x alone decides
            // which zones the arrow overlaps.
            z.GetTransform().SetPosition({zone.centreX, kArrowY, 0.0f});
            // A trigger reports the overlap without blocking the arrow, which has to pass from
            // zone to zone.
            z.AddComponent<Engine::BoxCollider>(glm::vec3(zone.width, 0.5f, 0.5f)).SetIsTrigger(true);
        }

        Engine::SceneObject& footballer = scene.CreateObject("Footballer");
        animator = &footballer.AddComponent<Code::Game::Character::CharacterAnimator>();
        // The default state, the trigger and the bool below refer to these clips by name, so a
        // renamed clip has to be changed there too.
        animator->AddClip({"Idle", 1.0f, true, "", {}});
        animator->AddClip({"Kick", 1.2f, false, "Idle", {}});
        animator->AddClip({"FaceZoom", 1.0f, true, "", {}});
        animator->SetDefaultState("Idle");
        animator->AddTrigger("Kick", "Kick");
        animator->AddBool("FaceZoom", "FaceZoom");
        tap->AssignCharacterAnimator(animator);
    }

    void AddSteering(Engine::Scene& scene)
    {
        steering = &scene.CreateObject("PlayerInputController").AddComponent<Code::Game::PlayerInputController>();
        // Needs the ball from AddBallAndPath; the pair on the next line is the lower bound, then
        // the upper.
        steering->AssignBall(ball);
        steering->MinMaxPos = {-5.0f, 5.0f};
    }

    void AddCameras(Engine::Scene& scene)
    {
        Engine::SceneObject& rig = scene.CreateObject("CameraRig");
        Engine::SceneObject& brainObject = scene.CreateObject("MainCamera", &rig);
        brainObject.AddComponent<Engine::CameraBrain>();
        Engine::SceneObject& mainObject = scene.CreateObject("MainVirtualCamera", &rig);
        mainCamera = &mainObject.AddComponent<Engine::VirtualCamera>();
        mainCamera->SetFollow(&ball->Object());
        // Above and behind the ball, which flies towards +z: with the ball at its start (0, 0.3,
        // 0), the followed point is (0, 3.3, -8).
        mainCamera->SetFollowOffset({0.0f, 3.0f, -8.0f});
        cameras = &rig.AddComponent<Code::Game::Camera::CameraController>();
        // Only the main camera is filled in; the other entries keep their defaults, so a test that
        // needs more cameras assigns its own set.
        Code::Game::Camera::CameraController::Cameras set;
        set.mainCamera = mainCamera;
        cameras->Assign(set, {});
    }

    void AddPopups(Engine::Scene& scene, Engine::SceneObject& canvas)
    {
        Engine::SceneObject& popupRoot = scene.CreateObject("Popups", &canvas);
        popupHolder = &Engine::UI::RectTransform::Of(popupRoot);
        popupHolder->Stretch();
        popups = &popupRoot.AddComponent<Code::Game::UI::UIController>();
        // A recipe, not an object: the function runs each time a popup is made, with the parent it
        // is to hang under. It captures nothing, so it stays usable after this method returns.
        Engine::ObjectTemplate popupTemplate(
            "TimedTapPopup", [](Engine::Scene& s, Engine::SceneObject* parent) -> Engine::SceneObject& {
                Engine::SceneObject& object = s.CreateObject("TimedTapPopup", parent);
                Engine::UI::RectTransform::Of(object).SetSize({600.0f, 120.0f});
                auto& label = object.AddComponent<Engine::UI::TextLabel>();
                label.SetColor({1.0f, 0.0f, 0.0f, 0.5f});
                // The label must be added first, as the popup takes a pointer to it. Both sit on
                // the same object and so end together.
                object.AddComponent<Code::Game::UI::timedTapPopup>().AssignText(&label);
                return object;
            });
        popups->Assign(popupHolder, popupTemplate);
    }

    void AddMarkers(Engine::Scene& scene)
    {
        distanceMarker = &scene.CreateObject("DistanceMarker");
        distanceText = &distanceMarker->AddComponent<Engine::WorldText>();
        rewardMarker = &scene.CreateObject("CurrencyRewardMarker");
        rewardText = &rewardMarker->AddComponent<Engine::WorldText>();
        ballRefs_.DistanceMarker = distanceMarker;
        ballRefs_.CurrencyRewardMarker = rewardMarker;
        ballRefs_.DistanceMarkerText = distanceText;
        ballRefs_.CurrencyRewardMarkerText = rewardText;
        // Comes after the marker fields are filled, so the ball receives its body, mesh, particles
        // and markers in one complete set.
        ball->Assign(ballRefs_);
    }

    TempFolder folder_;
    // Holds plain pointers into the current scene and only serves to carry them from
    // AddBallAndPath to AddMarkers.
    Code::Game::Parabola::Ball::References ballRefs_;
};

} // namespace KickTests
