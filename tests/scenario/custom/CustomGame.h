#pragma once
// The whole game scene, headless, on its own data folder, the way the shell builds it (physics,
// tweens, the null renderer, the UI, null audio, the platform services), driven like a player:
// clicks on widgets by name through the real input and raycast path, typing into the focused
// field, time in frames of 1/60 s. Helpers open the customisation menus and bring an item of a
// carousel into view.
#include <cmath>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include <glm/vec2.hpp>

#include "content/GameScene.h"
#include "tests/support/DataFolder.h"
#include "tests/support/Ref.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/render/NullRenderer.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiSystem.h"
#include "game/base/BaseUIController.h"
#include "game/core/GameController.h"
#include "game/core/ProfileStore.h"

namespace CustomTests {

using TestSupport::Ref;

using TestSupport::DataFolder;

class CustomGame {
public:
    static constexpr float kDt = 1.0f / 60.0f;

    // Starts at once unless told not to (to store a profile first).
    explicit CustomGame(bool start = true)
    {
        if (start) Start();
    }

    // Writes a preferences value before the game starts.
    void Store(const std::string& key, const std::string& value)
    {
        Engine::PreferencesStore store(folder_.Path() / Engine::PlatformServices::PreferencesFileName);
        store.SetString(key, value);
    }

    void Start()
    {
        scene_.reset();
        scene_ = std::make_unique<Engine::Scene>(1);
        Engine::Scene& s = *scene_;
        s.GetInput().SetScreenSize(540, 960);
        Engine::PlatformServices::Options options;
        options.dataFolder = folder_.Path();
        s.AddSystem<Engine::PlatformServices>(options);
        s.AddSystem<Engine::PhysicsWorld>(s);
        s.AddSystem<Engine::TweenSystem>();
        Engine::NullRenderer::Install(s);
        s.AddSystem<Engine::UI::UiSystem>(s);
        s.AddSystem<Engine::AudioSystem>(Engine::AudioSystem::Mode::Null);
        s.Load([](Engine::Scene& scene) { Content::BuildGameScene(scene); });
        Tick(2);
    }
    // Quits and starts again on the same data folder.
    void Restart() { Start(); }

    Engine::Scene& Scene() { return *scene_; }
    Code::Game::GameController& Controller()
    {
        auto* controller = scene_->FindObjectOfType<Code::Game::GameController>();
        if (!controller) throw std::logic_error("no game controller");
        return *controller;
    }
    Code::Game::PlayerData& Profile() { return Controller().PlayerData; }
    Engine::PlatformServices& Platform() { return *scene_->GetSystem<Engine::PlatformServices>(); }
    std::string StoredProfile()
    {
        return Platform().Preferences().GetString(Code::Game::ProfileStore::kPlayerDataKey, "");
    }

    void Tick(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) scene_->Tick(kDt);
    }
    void Seconds(double seconds) { Tick(static_cast<int>(std::ceil(seconds / kDt - 1e-6))); }
    template <class Predicate>
    bool Until(Predicate done, double maxSeconds = 10.0)
    {
        const int limit = static_cast<int>(maxSeconds / kDt);
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Tick();
        }
        return done();
    }

    Engine::UI::UiSystem& Ui() { return *Engine::UI::UiSystem::Find(*scene_); }
    // Press and release at the centre of the named widget, one frame each.
    void Click(const std::string& name)
    {
        Ui().UpdateLayout();
        const Engine::UI::WidgetProbe probe = Ui().FindWidget(name);
        if (!probe.found) throw std::logic_error("no widget named " + name);
        scene_->GetInput().PointerDown(probe.center);
        Tick();
        scene_->GetInput().PointerUp();
        Tick();
    }
    bool Clickable(const std::string& name)
    {
        Ui().UpdateLayout();
        const Engine::UI::WidgetProbe probe = Ui().FindWidget(name);
        return probe.found && probe.visible && probe.hitTestable && probe.interactable;
    }
    // Types one character a frame into the focused field.
    void Type(const std::string& text)
    {
        for (char c : text) {
            scene_->GetInput().Type(std::string(1, c));
            Tick();
        }
    }
    void Backspace(int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            scene_->GetInput().KeyDown("Backspace");
            Tick();
            scene_->GetInput().KeyUp("Backspace");
            Tick();
        }
    }

    Engine::SceneObject& Object(const std::string& name)
    {
        Engine::SceneObject* object = scene_->FindObject(name);
        if (!object) throw std::logic_error("no object named " + name);
        return *object;
    }
    template <class T>
    T& Get(const std::string& name)
    {
        T* component = Object(name).GetComponent<T>();
        if (!component) throw std::logic_error(name + " lacks the component asked for");
        return *component;
    }
    std::string Text(const std::string& name) { return Get<Engine::UI::TextLabel>(name).Text(); }
    glm::vec2 Anchored(const std::string& name)
    {
        return Engine::UI::RectTransform::Of(Object(name)).AnchoredPosition();
    }

    // Scrolls the carousel that holds the named item so that the item is in view.
    void ScrollTo(const std::string& item)
    {
        Ui().UpdateLayout();
        Engine::SceneObject& object = Object(item);
        Engine::SceneObject* view = object.Parent() ? object.Parent()->Parent() : nullptr;
        auto* scroll = view ? view->GetComponent<Engine::UI::ScrollView>() : nullptr;
        if (!scroll) throw std::logic_error(item + " is not in a carousel");
        const float x = Engine::UI::RectTransform::Of(object).AnchoredPosition().x;
        scroll->SetContentPosition({-(x - 140.0f), 0.0f});
        Ui().UpdateLayout();
    }

    // The menus, opened from the main menu the way the player does, waiting until the carousel
    // (when there is one) has risen.
    void OpenCharacterMenu()
    {
        Click("CharacterButton");
        Seconds(2.4);
    }
    void OpenFootballMenu()
    {
        Click("FootballButton");
        Seconds(2.4);
    }
    void OpenPlayercardMenu()
    {
        Click("PlayercardButton");
        Seconds(0.6);
    }

private:
    DataFolder folder_;
    std::unique_ptr<Engine::Scene> scene_;
};

inline bool Shown(const Code::Game::Base::BaseUIController& screen)
{
    const Engine::UI::PanelGroup* group = screen.GetPanelGroup();
    return screen.IsOpen() && group && group->Interactable();
}

} // namespace CustomTests
