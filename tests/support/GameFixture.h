#pragma once
// A small game scene for controller tests: a preferences store in a temporary data folder, the
// controller with its eight screens, a canvas scaler and a parabola end point. Start() loads it
// like the game does; Restart() quits and starts again on the same data folder.
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "tests/support/TempFolder.h"
#include "tests/support/GameHarness.h"
#include "tests/support/GameScreens.h"
#include "tests/support/Ref.h"
#include "engine/core/Scene.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasScaler.h"
#include "game/core/GameController.h"
#include "game/core/SaveProblemNotice.h"
#include "game/ui/custom/CharacterMenuUIController.h"
#include "game/ui/custom/FootballMenuUIController.h"
#include "game/ui/custom/ItemBuyPopupMenuUIController.h"
#include "game/ui/custom/PlayercardMenuUIController.h"
#include "game/ui/GameOverUIController.h"
#include "game/ui/InGameUIController.h"
#include "game/ui/MainMenuUIController.h"
#include "game/ui/SettingsMenuUIController.h"

namespace GameTests {

using TestSupport::Ref;

using TestSupport::TempFolder;

class GameFixture : public TestSupport::GameHarness {
public:
    GameFixture() = default;
    ~GameFixture() { Quit(); } // the scene ends before its data folder goes

    // Writes `value` under `key` in the preferences before the game starts.
    void Store(const std::string& key, const std::string& value)
    {
        Engine::PreferencesStore store(PreferencesFile());
        store.SetString(key, value);
    }
    std::string Stored(const std::string& key)
    {
        if (Loaded()) return Preferences().GetString(key, "");
        Engine::PreferencesStore store(PreferencesFile());
        return store.GetString(key, "");
    }

    Code::Game::GameController& Start(int width = 540, int height = 960)
    {
        Load(
            1,
            [&](Engine::Scene& scene) {
                scene.Services().Add(std::make_shared<Engine::PreferencesStore>(PreferencesFile()));
                if (haptics) scene.Services().Add(haptics);
                Engine::TweenSystem::Of(scene);
                scene.GetInput().SetScreenSize(width, height);
            },
            [this](Engine::Scene& s) { Build(s); });
        return *controller;
    }

    Code::Game::GameController& Restart()
    {
        Quit();
        return Start();
    }

    void Quit()
    {
        controller = nullptr;
        GameHarness::Quit();
    }

    Engine::PreferencesStore& Preferences() { return *Scene().Services().Get<Engine::PreferencesStore>(); }
    std::filesystem::path PreferencesFile() const { return folder_.Path() / "preferences.db"; }

    Code::Game::GameController* controller = nullptr;
    Engine::UI::CanvasScaler* scaler = nullptr;
    Code::Game::SaveProblemNotice* saveNotice = nullptr;
    std::shared_ptr<Engine::Haptics> haptics; // installed as a service when set before Start

private:
    void Build(Engine::Scene& scene)
    {
        Engine::SceneObject& canvas = scene.CreateObject("Canvas");
        scaler = &canvas.AddComponent<Engine::UI::CanvasScaler>();
        scaler->SetMatchWidthOrHeight(0.7f);
        Engine::SceneObject& endPoint = scene.CreateObject("ParabolaEndPoint");
        endPoint.GetTransform().SetPosition({0.0f, 0.0f, 240.0f});

        Engine::SceneObject& hub = scene.CreateObject("GameController");
        controller = &hub.AddComponent<Code::Game::GameController>();
        TestSupport::AddGameScreens(scene, canvas, *controller, false);
        controller->AssignScaler(scaler);
        controller->AssignParabolaEndPoint(&endPoint);
        Engine::SceneObject& noticeText = scene.CreateObject("SaveProblemNotice", &canvas);
        saveNotice = &scene.CreateObject("SaveKeeper").AddComponent<Code::Game::SaveProblemNotice>();
        saveNotice->Notice = &noticeText;
    }

    TempFolder folder_;
};

} // namespace GameTests
