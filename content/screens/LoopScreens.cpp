/*
 * Assembles the loop's screens and services in a fixed order from one loaded tuning. A screen
 * missing on the controller is logged and skipped while the rest is still built. The daily table
 * is filled after the main menu, whose builder adds the DailyKick component, and the audio and
 * advertising services are created only where the scene has none.
 */
#include "content/screens/LoopScreens.h"

#include "content/screens/GameOverScreen.h"
#include "content/screens/InGameScreen.h"
#include "content/screens/LeaderboardScreen.h"
#include "content/screens/LoopAudio.h"
#include "content/screens/LoopTuning.h"
#include "content/screens/MainMenuScreen.h"
#include "content/screens/SettingsScreen.h"
#include "content/field/DataReader.h"
#include "content/ui/UiStyle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameController.h"
#include "game/daily/DailyKick.h"
#include "game/daily/DailyTable.h"
#include "game/ads/AdvertisementService.h"
#include "game/core/AudioController.h"
#include "game/ui/GameOverUIController.h"
#include "game/ui/InGameUIController.h"
#include "game/ui/MainMenuUIController.h"
#include "game/ui/SettingsMenuUIController.h"

namespace Content {

namespace {

// Hands the pointer back unchanged, null included, so the caller's `if` both reports a missing
// screen and skips it.
template <class Screen>
Screen* Need(Screen* screen, const char* what)
{
    if (!screen) Engine::Log::Error(std::string("Loop screens: the scene has no ") + what);
    return screen;
}

} // namespace

void BuildLoopScreens(Engine::Scene& scene, Code::Game::GameController& controller,
                      const std::filesystem::path& contentFolder)
{
    // A local that ends with this call: a builder has to copy whatever a component keeps from it.
    const LoopTuning tuning = LoopTuning::Load(contentFolder);
    if (Engine::UI::UiSystem* ui = Engine::UI::UiSystem::Find(scene)) UiStyle::RegisterSprites(ui->Sprites());

    if (auto* screen = Need(controller.MainMenuUIController.Get(), "main menu"))
        MainMenuScreen::Build(scene, *screen, controller, tuning);
    // Must follow MainMenuScreen::Build, or the component it adds would not be found and its table
    // would stay unfilled.
    if (auto* daily = scene.FindObjectOfType<Code::Game::Daily::DailyKick>(true)) {
        const std::string path = (contentFolder / "data" / "kick" / "daily.json").string();
        daily->table = Code::Game::Daily::DailyTable::FromJson(DataReader::LoadFile(path), path);
    }
    if (auto* screen = Need(controller.InGameUIController.Get(), "in-game screen"))
        InGameScreen::Build(scene, *screen, tuning);
    if (auto* screen = Need(controller.GameOverUIController.Get(), "game-over screen"))
        GameOverScreen::Build(scene, *screen, tuning);
    if (auto* screen = Need(controller.SettingsMenuUIController.Get(), "settings screen"))
        SettingsScreen::Build(scene, *screen, tuning);
    LeaderboardScreen::Build(scene, controller, tuning);

    auto* audio = scene.FindObjectOfType<Code::Game::AudioController>();
    if (!audio) audio = &scene.CreateObject("AudioController").AddComponent<Code::Game::AudioController>();
    // Starts the clips and adds the sources; handing the clips over is left to
    // LoopAudio::AttachClips.
    LoopAudio::Build(scene, *audio, contentFolder, tuning);

    if (!scene.FindObjectOfType<AdvertisementService>())
        scene.CreateObject("AdvertisementService").AddComponent<AdvertisementService>();
}

} // namespace Content
