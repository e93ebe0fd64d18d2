/*
 * Assembles the playable pitch inside a scene that already holds the controller, and gives test
 * scripts commands to wait on it. Tuning is loaded first and art is made from it, possibly ahead
 * of time through one pending slot that outlives any single scene; BuildField then takes the pair
 * and hands it to each builder. Scene parts are reached through the controller's references, and a
 * missing one skips only what depends on it. The order in BuildField matters, since later steps
 * look up components on objects that earlier steps worked on. The script commands find their
 * targets in the running scene and tick the driver until a condition holds or a deadline in scene
 * time passes.
 */
#include "content/field/Field.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "content/MadeAhead.h"
#include "content/field/BallBuilder.h"
#include "content/field/CameraRig.h"
#include "content/field/FieldArt.h"
#include "content/field/FieldTuning.h"
#include "content/field/Footballer.h"
#include "content/field/Popups.h"
#include "content/field/TapMeter.h"
#include "content/field/TapModels.h"
#include "content/field/WorldSegment.h"
#include "engine/app/Application.h"
#include "engine/app/ScriptDriver.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Canvas.h"
#include "game/core/GameController.h"
#include "game/timedtap/ArrowController.h"
#include "game/parabola/Ball.h"
#include "game/parabola/KickArcShaper.h"
#include "game/parabola/ParabolaController.h"
#include "game/core/PlayerInputController.h"
#include "game/timedtap/TimedTapController.h"
#include "game/ui/GameOverUIController.h"
#include "game/ui/MainMenuUIController.h"

namespace Content {

namespace {

namespace Game = Code::Game;

void SkyAndSun(Engine::Scene& scene)
{
    Engine::Environment& env = scene.CreateObject("Environment").AddComponent<Engine::Environment>();
    env.settings.skyTop = {0.20f, 0.47f, 0.90f};
    env.settings.skyHorizon = {0.80f, 0.90f, 0.98f};
    env.settings.skyBottom = {0.60f, 0.72f, 0.56f};
    env.settings.ambientSky = {0.58f, 0.64f, 0.74f};
    env.settings.ambientGround = {0.36f, 0.38f, 0.28f};
    // Copied from the horizon colour, so it must come after that is set; distant ground then fades
    // into the same tone as the sky behind it.
    env.settings.fogColor = env.settings.skyHorizon;
    env.settings.fogStart = 170.0f;
    env.settings.fogEnd = 720.0f;

    Engine::SceneObject& sun = scene.CreateObject("Sun");
    sun.GetTransform().SetLocalEulerAngles({52.0f, -28.0f, 0.0f});
    Engine::Light& light = sun.AddComponent<Engine::Light>();
    light.SetColor({1.0f, 0.96f, 0.88f});
    light.SetIntensity(1.05f);
    light.SetShadowStrength(0.55f);
}

// The first, hand-placed segment ends at the scene's spawn point; the controller streams the rest.
void World(Engine::Scene& scene, Game::GameController& controller, std::shared_ptr<const FieldArt> art,
           std::shared_ptr<const FieldTuning> tuning)
{
    // The template shares ownership of art and tuning, since segments are still streamed from it
    // after BuildField has returned and dropped its own references.
    controller.World = WorldSegment::Template(art, tuning);
    Engine::SceneObject* spawn = controller.WorldSegmentSpawnPoint.Get();
    // The segment is laid out backwards from its end: with a spawn point at z = 150 and a length
    // of 200, it starts at -50. Without a spawn point the two lengths cancel and it starts at
    // firstSegmentStart.
    const float end = spawn ? spawn->GetTransform().Position().z : tuning->firstSegmentStart + tuning->segmentLength;
    const float start = end - tuning->segmentLength;
    Engine::SceneObject& first = WorldSegment::Build(scene, controller.WorldHolder.Get(), *art, *tuning, false, &start);
    first.GetTransform().SetPosition({0.0f, 0.0f, start});
}

// Does nothing without a flight controller. The ball is built before the path is checked, so a
// path that can't be shaped still leaves a ball in the scene, with a warning and no arc shaper.
void Flight(Engine::Scene& scene, Game::GameController& controller, const FieldArt& art, const FieldTuning& t)
{
    Game::Parabola::ParabolaController* flight = controller.BallParabolaController.Get();
    if (!flight) return;
    BallBuilder::Build(scene, flight->Object(), t, art.football);
    Engine::SceneObject* root = flight->ParabolaRoot.Get();
    Engine::SceneObject* end = controller.ParabolaEndPoint();
    // Three children are required although only the first two are used here as start and middle;
    // the end comes from the controller.
    if (!root || !end || root->ChildCount() < 3) {
        Engine::Log::Warning("Field: the kick's path has no middle point to shape");
        return;
    }
    auto& shaper = root->AddComponent<Game::Parabola::KickArcShaper>();
    shaper.Assign(&root->Child(0), &root->Child(1), end);
    shaper.ApexAlong = t.apexAlong;
    shaper.MinHeight = t.apexMinHeight;
    shaper.MaxHeight = t.apexMaxHeight;
    // The order is fixed: perfect, well done, okay, bad. Swapping entries would give a kick the
    // arc of another rating.
    shaper.HeightRatio = {t.apexRatioPerfect, t.apexRatioWellDone, t.apexRatioOkay, t.apexRatioBad};
}

// Climbs from the main menu's parent to the nearest ancestor with a Canvas. Null when there is no
// menu or no such ancestor, and BuildField then builds no popups.
Engine::SceneObject* CanvasOf(Game::GameController& controller)
{
    auto* menu = controller.MainMenuUIController.Get();
    Engine::SceneObject* object = menu ? menu->Object().Parent() : nullptr;
    while (object && !object->GetComponent<Engine::UI::Canvas>()) object = object->Parent();
    return object;
}

} // namespace

namespace {

// Tuning and the art made from it travel together, so a scene can't pair meshes with measurements
// they weren't built for. Both are const because they may be shared.
struct MadeField {
    std::shared_ptr<const FieldTuning> tuning;
    std::shared_ptr<const FieldArt> art;
};

// Can run on a worker, so it touches no scene, only the data folder and the objects it creates.
MadeField MakeFieldArt(const std::filesystem::path& contentFolder)
{
    auto tuning = std::make_shared<const FieldTuning>(FieldTuning::Load(contentFolder));
    auto art = FieldArt::Make(*tuning);
    return {std::move(tuning), std::move(art)};
}

// A function-local static is constructed on first use, and StartMakingField and TakeFieldArt must
// reach this same instance for work begun early to be found later.
MadeAhead<MadeField>& Pending()
{
    static MadeAhead<MadeField> pending(MakeFieldArt);
    return pending;
}

// The art StartMakingField began (waiting for it), else art made now; either way this scene's own.
MadeField TakeFieldArt(const std::filesystem::path& contentFolder) { return Pending().Take(contentFolder); }

} // namespace

void StartMakingField(const std::filesystem::path& contentFolder) { Pending().Start(contentFolder); }

Engine::SceneObject& BuildFootballer(Engine::Scene& scene, const std::string& name, glm::vec3 position,
                                     const std::filesystem::path& contentFolder)
{
    return Footballer::Build(scene, name, position, contentFolder);
}

void BuildField(Engine::Scene& scene, Game::GameController& controller, const std::filesystem::path& contentFolder)
{
    // May block while a worker finishes.
    const auto [tuning, art] = TakeFieldArt(contentFolder);
    SkyAndSun(scene);
    World(scene, controller, art, tuning);
    Flight(scene, controller, *art, *tuning);

    // Runs after Flight, which has passed the flight's object to BallBuilder, because the Ball
    // component is looked up on that object.
    Game::PlayerInputController& steering = Game::PlayerInputController::Instance();
    steering.MinMaxPos = tuning->steeringRange;
    if (auto* flight = controller.BallParabolaController.Get())
        steering.AssignBall(flight->Object().GetComponent<Game::Parabola::Ball>());

    Game::TimedTap::TimedTapController& tap = Game::TimedTap::TimedTapController::Instance();
    // Each model is moved out of the temporary list, which is discarded after the loop.
    for (auto& model : TapModels::Load(contentFolder)) tap.AddTimedTapModel(std::move(model));
    Game::TimedTap::ArrowController& arrow = TapMeter::BuildArrow(scene, *tuning);
    tap.AssignArrow(&arrow);
    if (Engine::SceneObject* footballer = controller.PlayerModel.Get())
        tap.AssignCharacterAnimator(Footballer::AnimatorOf(*footballer));
    // The arrow exists even without a main menu; only the meter needs the menu's object.
    if (auto* menu = controller.MainMenuUIController.Get()) TapMeter::BuildMeter(scene, menu->Object(), arrow, *tuning);

    Engine::SceneObject* footballer = controller.PlayerModel.Get();
    Game::Parabola::ParabolaController* flight = controller.BallParabolaController.Get();
    // The rig needs both the ball's object and the footballer, so either one missing leaves the
    // scene without it.
    if (footballer && flight) CameraRig::Build(scene, flight->Object(), *footballer, contentFolder);
    if (Engine::SceneObject* canvas = CanvasOf(controller)) Popups::Build(scene, *canvas);
}

namespace {

// As in the other commands, an empty optional means success and a string is the failure message.
// An unknown colour fails before any frame runs.
std::optional<std::string> WaitZone(Engine::ScriptDriver& driver, const std::string& args)
{
    const auto color = Game::TimedTap::TapColorFromString(args);
    if (!color) return "wait zone: no colour \"" + args + "\" (RED, YELLOW, ORANGE, ORANGEYELLOW)";
    auto* arrow = driver.GetScene().FindObjectOfType<Game::TimedTap::ArrowController>();
    if (!arrow) return std::string("wait zone: the scene has no arrow");
    // Measured on the scene's clock, not real time: started at 12.0, it gives up on the first
    // check past 17.0.
    const double until = driver.GetScene().Time().Time() + 5.0;
    // The condition is tested before the first tick, so an arrow already over the zone returns
    // without running a frame.
    while (arrow->CurrentOverlappingColor() != *color) {
        if (driver.GetScene().Time().Time() > until) return "wait zone: the arrow never reached " + args;
        driver.Tick();
    }
    return std::nullopt;
}

// Takes no arguments; a missing controller and a missing game-over screen give the same error.
std::optional<std::string> WaitRest(Engine::ScriptDriver& driver, const std::string&)
{
    Game::GameController* controller = driver.GetScene().FindObjectOfType<Game::GameController>();
    auto* gameOver = controller ? controller->GameOverUIController.Get() : nullptr;
    if (!gameOver) return std::string("wait rest: the scene has no game-over screen");
    const double until = driver.GetScene().Time().Time() + 180.0;
    while (!gameOver->IsOpen()) {
        if (driver.GetScene().Time().Time() > until) return std::string("wait rest: the run did not end");
        driver.Tick();
    }
    return std::nullopt;
}

// A ball that already counts its first bounce ends the wait at once, so the kick must be under way
// before this is called.
std::optional<std::string> WaitLanding(Engine::ScriptDriver& driver, const std::string&)
{
    auto* ball = driver.GetScene().FindObjectOfType<Game::Parabola::Ball>();
    if (!ball) return std::string("wait landing: the scene has no ball");
    const double until = driver.GetScene().Time().Time() + 60.0;
    while (!ball->HadFirstBounce()) {
        if (driver.GetScene().Time().Time() > until) return std::string("wait landing: the ball did not land");
        driver.Tick();
    }
    return std::nullopt;
}

// Changes nothing and runs no frames. A marker that isn't found is left out of the output, while
// one without a text component is listed with an empty text.
std::optional<std::string> DumpBall(Engine::ScriptDriver& driver, const std::string&)
{
    auto* ball = driver.GetScene().FindObjectOfType<Game::Parabola::Ball>();
    if (!ball) return std::string("dump ball: the scene has no ball");
    nlohmann::json out;
    ball->Describe(out);
    for (const char* name : {"DistanceMarker", "CurrencyRewardMarker"})
        if (Engine::SceneObject* marker = driver.GetScene().FindObject(name)) {
            const glm::vec3 p = marker->GetTransform().Position();
            auto* text = marker->GetComponentInChildren<Engine::WorldText>(true);
            out[name] = {
                {"active", marker->ActiveSelf()}, {"position", {p.x, p.y, p.z}}, {"text", text ? text->Text() : ""}};
        }
    // Called without an indent, dump writes everything on a single line.
    driver.Print(out.dump());
    return std::nullopt;
}

} // namespace

// Both overloads register the same names and handlers, so a command added to one belongs in the
// other too.
void RegisterKickScriptCommands(Engine::Application& app)
{
    app.AddScriptCommand("wait zone", WaitZone);
    app.AddScriptCommand("wait rest", WaitRest);
    app.AddScriptCommand("wait landing", WaitLanding);
    app.AddScriptCommand("dump ball", DumpBall);
}

void RegisterKickScriptCommands(Engine::ScriptDriver& driver)
{
    driver.RegisterCommand("wait zone", WaitZone);
    driver.RegisterCommand("wait rest", WaitRest);
    driver.RegisterCommand("wait landing", WaitLanding);
    driver.RegisterCommand("dump ball", DumpBall);
}

} // namespace Content
