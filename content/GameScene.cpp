/*
 * Builds the whole game scene in code, with GameController as the hub: most objects made here are
 * stored in its fields, and the later builders receive it with those fields filled. Sounds,
 * footballer art and field content are started on workers first, and the footballer art and the
 * sounds are taken up further down, once there is something to attach them to. Positions, flight
 * settings and canvas scaling come from SceneLayout. The order matters: systems come before
 * components, the canvas before its screens, and the arrangement after all widgets. The overload
 * taking the application adds the date flag, the script commands and autoplay to the finished
 * scene.
 */
#include "content/GameScene.h"

#include <string>

#include "content/Autoplay.h"
#include "content/GameScriptCommands.h"
#include "content/SceneLayout.h"
#include "content/custom/CustomScreens.h"
#include "content/field/Field.h"
#include "content/field/Footballer.h"
#include "content/ghost/Ghosts.h"
#include "content/screens/LoopAudio.h"
#include "content/screens/LoopScreens.h"
#include "content/screens/LoopTuning.h"
#include "content/ui/UiStyle.h"
#include "content/ui/UiArrangement.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Folders.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiSystem.h"
#include "game/backend/PlayFabService.h"
#include "game/core/GameController.h"
#include "game/core/SaveProblemNotice.h"
#include "game/daily/DailyKick.h"
#include "game/ui/custom/CharacterMenuUIController.h"
#include "game/ui/custom/FootballMenuUIController.h"
#include "game/ui/custom/ItemBuyPopupMenuUIController.h"
#include "game/ui/custom/Playercard.h"
#include "game/ui/custom/PlayercardMenuUIController.h"
#include "game/parabola/Ball.h"
#include "game/parabola/ParabolaController.h"
#include "game/core/PlayerInputController.h"
#include "game/timedtap/TimedTapController.h"
#include "game/core/AudioController.h"
#include "game/ui/GameOverUIController.h"
#include "game/ui/InGameUIController.h"
#include "game/ui/MainMenuUIController.h"
#include "game/ui/SettingsMenuUIController.h"

namespace Content {

namespace {

namespace Game = Code::Game;
namespace UI = Code::Game::UI;

// Does not look for an existing T, so the single instance rests on the build adding each type
// once.
template <class T>
T& AddSingleInstance(Engine::Scene& scene, const char* name)
{
    return scene.CreateObject(name).AddComponent<T>();
}

// A full-screen panel under the canvas carrying screen component T.
template <class Screen>
Screen& AddScreen(Engine::Scene& scene, Engine::SceneObject& canvas, const char* name)
{
    Engine::SceneObject& object = scene.CreateObject(name, &canvas);
    Engine::UI::RectTransform::Of(object).Stretch();
    return object.AddComponent<Screen>();
}

// Unlike AddScreen it does not stretch the object, so the card's size and place are not settled
// here.
UI::Playercard& AddPlayercard(Engine::Scene& scene, Engine::SceneObject& screen, const char* name)
{
    Engine::SceneObject& object = scene.CreateObject(name, &screen);
    Engine::UI::RectTransform::Of(object);
    return object.AddComponent<UI::Playercard>();
}

// A strip over every screen, shown only while the disk refuses the player's progress.
void AddSaveProblemNotice(Engine::Scene& scene, Engine::SceneObject& canvas, const std::filesystem::path& contentFolder)
{
    Engine::UI::Image& strip = UiStyle::Panel(scene, canvas, "SaveProblemNotice");
    UiStyle::Place(strip.Object(), {0.5f, 1.0f}, {980.0f, 96.0f}, {0.0f, -330.0f}, {0.5f, 1.0f});
    Engine::UI::TextLabel& text = UiStyle::Label(
        scene, strip.Object(), "Text", LoopTuning::Load(contentFolder).Text("saveProblem"), UiStyle::kSmallSize);
    UiStyle::Fill(text.Object(), 16.0f);
    // The keeper sits on an object of its own, outside the strip, so that hiding the strip does
    // not deactivate the component that has to show it again.
    auto& notice = scene.CreateObject("SaveProblemNoticeKeeper").AddComponent<Game::SaveProblemNotice>();
    notice.Notice = &strip.Object();
    strip.Object().SetActive(false);
}

// Runs before any canvas or screen is created. The UI system is added only if the scene has none,
// so a second call does not add another.
void EnsureSystems(Engine::Scene& scene)
{
    Engine::TweenSystem::Of(scene);
    if (!Engine::UI::UiSystem::Find(scene)) scene.AddSystem<Engine::UI::UiSystem>(scene);
}

// Creates the flight path and the ball that follows it. Points are children of the root with local
// positions: with the root at z 5, a point at z 10 stands at z 15 in the world. endPoint is an
// output, and stays null, with an error logged, when no point has the layout's end point name; the
// build goes on regardless.
Game::Parabola::ParabolaController& AddFlight(Engine::Scene& scene, const SceneLayout& layout,
                                              Engine::SceneObject*& endPoint)
{
    Engine::SceneObject& root = scene.CreateObject("ParabolaRoot");
    root.GetTransform().SetPosition(layout.parabolaRoot);
    endPoint = nullptr;
    for (const SceneLayout::Point& p : layout.points) {
        Engine::SceneObject& point = scene.CreateObject(p.name, &root);
        point.GetTransform().SetLocalPosition(p.position);
        // If two points share the end point's name, the later one is used.
        if (p.name == layout.endPoint) endPoint = &point;
    }
    if (!endPoint)
        Engine::Log::Error("Scene layout: the end point \"" + layout.endPoint + "\" is not one of the points");

    Engine::SceneObject& ball = scene.CreateObject("Ball");
    ball.GetTransform().SetPosition(layout.ballPosition);
    auto& flight = ball.AddComponent<Game::Parabola::ParabolaController>();
    flight.ParabolaRoot = &root;
    flight.Target = &ball;
    flight.Speed = layout.flightSpeed;
    flight.Autostart = layout.autostart;
    ball.AddComponent<Game::Parabola::Ball>();
    return flight;
}

} // namespace

// The folder is looked up on the first call and kept for the life of the process, so the content
// started early and the scene built later use the same one.
std::filesystem::path ContentFolder()
{
    static const std::filesystem::path folder =
        Engine::Folders::InstalledDataFolder("kickgame", SceneLayout::kFileName, KICK_CONTENT_DIR);
    return folder;
}

// Can be called ahead of BuildGameScene to give the workers a head start. Pass the same folder to
// both, since the build asks for the finished art and sounds by folder.
void StartMakingContent(const std::filesystem::path& contentFolder)
{
    LoopAudio::StartMaking(contentFolder);
    Footballer::StartMaking(contentFolder);
    StartMakingField(contentFolder);
}

void BuildGameScene(Engine::Scene& scene, const std::filesystem::path& contentFolder)
{
    StartMakingContent(contentFolder); // on workers while the scene is built, if not started before
    const SceneLayout layout = SceneLayout::Load(contentFolder);
    EnsureSystems(scene);

    auto& controller = AddSingleInstance<Game::GameController>(scene, "GameController");
    AddSingleInstance<Game::PlayFabService>(scene, "PlayFabService");
    AddSingleInstance<Game::AudioController>(scene, "AudioController");
    AddSingleInstance<Game::TimedTap::TimedTapController>(scene, "TimedTapController");
    AddSingleInstance<Game::PlayerInputController>(scene, "PlayerInputController");

    Engine::SceneObject* endPoint = nullptr;
    // A separate statement from the next one, because endPoint has its value only after AddFlight
    // returns. It may still be null there.
    controller.BallParabolaController = &AddFlight(scene, layout, endPoint);
    controller.AssignParabolaEndPoint(endPoint);

    // Taken once and used for both figures, the one on the field and the one for the player card.
    // The shared pointer keeps the art alive through both builds.
    const std::shared_ptr<const Footballer::Art> footballerArt = Footballer::TakeArt(contentFolder);
    controller.PlayerModel =
        &Footballer::Build(scene, "Footballer", layout.footballerPosition, contentFolder, *footballerArt);
    controller.PlayerCardPlayerModel =
        &Footballer::Build(scene, "PlayercardFootballer", {0.0f, -100.0f, 0.0f}, contentFolder, *footballerArt);

    controller.WorldHolder = &scene.CreateObject("WorldHolder");
    Engine::SceneObject& spawnPoint = scene.CreateObject("WorldSegmentSpawnPoint");
    spawnPoint.SetTag("SpawnPoint");
    spawnPoint.GetTransform().SetPosition(layout.firstSpawnPoint);
    controller.WorldSegmentSpawnPoint = &spawnPoint;

    Engine::SceneObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Engine::UI::Canvas>();
    auto& scaler = canvas.AddComponent<Engine::UI::CanvasScaler>();
    scaler.SetReferenceResolution(layout.referenceResolution);
    scaler.SetMatchWidthOrHeight(layout.matchWidthOrHeight);
    controller.AssignScaler(&scaler);

    // These two screens are kept in variables because the player cards are created as their
    // children further down.
    auto& cardMenu = AddScreen<UI::PlayercardMenuUIController>(scene, canvas, "PlayercardMenu");
    auto& mainMenu = AddScreen<UI::MainMenuUIController>(scene, canvas, "MainMenu");
    controller.PlayercardMenuUIController = &cardMenu;
    controller.MainMenuUIController = &mainMenu;
    controller.InGameUIController = &AddScreen<UI::InGameUIController>(scene, canvas, "InGame");
    controller.FootballMenuUIController = &AddScreen<UI::FootballMenuUIController>(scene, canvas, "FootballMenu");
    controller.characterMenuUIController = &AddScreen<UI::CharacterMenuUIController>(scene, canvas, "CharacterMenu");
    controller.GameOverUIController = &AddScreen<UI::GameOverUIController>(scene, canvas, "GameOver");
    controller.SettingsMenuUIController = &AddScreen<UI::SettingsMenuUIController>(scene, canvas, "SettingsMenu");
    controller.BuyItemPopupUICOntroller = &AddScreen<UI::ItemBuyPopupMenuUIController>(scene, canvas, "BuyItemPopup");
    controller.mainMenuCard = &AddPlayercard(scene, mainMenu.Object(), "MainMenuCard");
    controller.bigPlayerCard = &AddPlayercard(scene, cardMenu.Object(), "BigPlayerCard");

    controller.FlashColor = layout.flashColor;
    BuildLoopScreens(scene, controller, contentFolder);
    BuildField(scene, controller, contentFolder);
    Ghosts::Build(scene, contentFolder);
    BuildCustomScreens(scene, controller, contentFolder);
    // The sounds were made on a worker meanwhile; the controller needs them from its creation on.
    if (auto* audio = scene.FindObjectOfType<Game::AudioController>())
        LoopAudio::AttachClips(scene, *audio, contentFolder);
    AddSaveProblemNotice(scene, canvas, contentFolder);
    // Last, so that every screen's widgets exist to be arranged.
    canvas.AddComponent<UiArrangement>().Configure(scaler, UiArrangement::Load(contentFolder),
                                                   layout.referenceResolution, layout.matchWidthOrHeight);
}

// The entry for the running game: it builds the scene from the installed content folder, then
// applies what depends on the command line. The other overload needs no application.
void BuildGameScene(Engine::Scene& scene, Engine::Application& app)
{
    Engine::Log::Info("Content: " + ContentFolder().string());
    BuildGameScene(scene, ContentFolder());
    // Done after the build, because the DailyKick object has to exist to be found. Without the
    // flag its date is left as it is.
    if (const auto date = app.Options().extra.find("date"); date != app.Options().extra.end())
        if (auto* daily = scene.FindObjectOfType<Game::Daily::DailyKick>(true))
            daily->fixedDate = Game::Daily::DailyDate::Parse(date->second);
    RegisterGameScriptCommands(app);
    RegisterKickScriptCommands(app);
    // Comes last, so the player is added to a scene that is already complete.
    Autoplay::Install(scene, app);
}

} // namespace Content
