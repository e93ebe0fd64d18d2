/*
 * Builds and restarts the complete game scene without a window and gives tests access to the live
 * objects in it. The constructors only settle which data folder is used; nothing runs until Start,
 * so values written with Store beforehand are in the preferences file when the platform services
 * open it. The accessors look their objects up in the current scene on every call, so references
 * taken before another Start must be fetched again.
 */
#include "tests/support/WholeGame.h"

#include "content/GameScene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/render/NullRenderer.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/PanelGroup.h"
#include "game/base/BaseUIController.h"
#include "game/core/GameController.h"
#include "game/core/ProfileStore.h"
#include "tests/support/Ref.h"

namespace TestSupport {

// own_ is declared before data_, so the folder already exists when its path is read here.
WholeGame::WholeGame() : own_(std::in_place), data_(own_->Path()) {}

// own_ stays empty, so this object does not remove the caller's folder.
WholeGame::WholeGame(const std::filesystem::path& dataFolder) : data_(dataFolder) {}

// The scene ends before its data folder goes.
WholeGame::~WholeGame() { Quit(); }

void WholeGame::Start(int width, int height, std::uint64_t seed)
{
    Load(
        seed,
        [&](Engine::Scene& s) {
            s.GetInput().SetScreenSize(width, height);
            Engine::PlatformServices::Options options;
            options.dataFolder = data_;
            s.AddSystem<Engine::PlatformServices>(options);
            s.AddSystem<Engine::PhysicsWorld>(s);
            s.AddSystem<Engine::TweenSystem>();
            Engine::NullRenderer::Install(s);
            s.AddSystem<Engine::UI::UiSystem>(s);
            s.AddSystem<Engine::AudioSystem>(Engine::AudioSystem::Mode::Null);
        },
        [](Engine::Scene& s) { Content::BuildGameScene(s); });
}

void WholeGame::Store(const std::string& key, const std::string& value)
{
    Engine::PreferencesStore store(data_ / Engine::PlatformServices::PreferencesFileName);
    store.SetString(key, value);
}

Code::Game::GameController& WholeGame::Controller() const
{
    // Ref throws std::logic_error when the scene has no controller, which also covers Profile.
    return Ref(Scene().FindObjectOfType<Code::Game::GameController>());
}

Code::Game::PlayerData& WholeGame::Profile() const { return Controller().PlayerData; }

Engine::PlatformServices& WholeGame::Platform() const { return Ref(Scene().GetSystem<Engine::PlatformServices>()); }

std::string WholeGame::StoredProfile() const
{
    return Platform().Preferences().GetString(Code::Game::ProfileStore::kPlayerDataKey, "");
}

bool Shown(const Code::Game::Base::BaseUIController& screen)
{
    // A screen without a panel group counts as not shown, even when it is open.
    const Engine::UI::PanelGroup* group = screen.GetPanelGroup();
    return screen.IsOpen() && group && group->Interactable();
}

} // namespace TestSupport
