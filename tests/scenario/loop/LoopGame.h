#pragma once
// The whole game scene, headless, on a fresh data folder, the way the shell builds it: physics,
// tweens, the null renderer, the UI, null audio (which records every play and stop) and the
// platform services. Tests drive it like a player: clicks on widgets by name through the real
// input and raycast path, and time in frames of 1/60 s.
#include <cmath>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include <glm/vec4.hpp>

#include "content/GameScene.h"
#include "tests/support/DataFolder.h"
#include "tests/support/Ref.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/NullRenderer.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiSystem.h"
#include "game/base/BaseUIController.h"
#include "game/core/GameController.h"
#include "game/core/ProfileStore.h"
#include "game/ui/AudioController.h"

namespace LoopTests {

using TestSupport::Ref;

using TestSupport::DataFolder;

class LoopGame {
public:
    static constexpr float kDt = 1.0f / 60.0f;

    explicit LoopGame(int width = 540, int height = 960, std::uint64_t seed = 1) { Start(width, height, seed); }

    void Start(int width = 540, int height = 960, std::uint64_t seed = 1)
    {
        scene_.reset();
        scene_ = std::make_unique<Engine::Scene>(seed);
        Engine::Scene& s = *scene_;
        s.GetInput().SetScreenSize(width, height);
        Engine::PlatformServices::Options options;
        options.dataFolder = folder_.Path();
        s.AddSystem<Engine::PlatformServices>(options);
        s.AddSystem<Engine::PhysicsWorld>(s);
        s.AddSystem<Engine::TweenSystem>();
        Engine::NullRenderer::Install(s);
        s.AddSystem<Engine::UI::UiSystem>(s);
        s.AddSystem<Engine::AudioSystem>(Engine::AudioSystem::Mode::Null);
        s.Load([](Engine::Scene& scene) { Content::BuildGameScene(scene); });
    }
    // Quits and starts again on the same data folder (what was saved is loaded).
    void Restart() { Start(); }

    Engine::Scene& Scene() { return *scene_; }
    Code::Game::GameController& Controller()
    {
        auto* controller = scene_->FindObjectOfType<Code::Game::GameController>();
        if (!controller) throw std::logic_error("no game controller");
        return *controller;
    }
    Code::Game::PlayerData& Profile() { return Controller().PlayerData; }
    Engine::PlatformServices& Platform() { return Need(scene_->GetSystem<Engine::PlatformServices>()); }
    Engine::AudioSystem& Audio() { return Need(scene_->GetSystem<Engine::AudioSystem>()); }
    Code::Game::AudioController& AudioController()
    {
        auto* audio = scene_->FindObjectOfType<Code::Game::AudioController>();
        if (!audio) throw std::logic_error("no audio controller");
        return *audio;
    }

    void Tick(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) scene_->Tick(kDt);
    }
    // Frames until at least `seconds` of game time have passed.
    void Seconds(double seconds) { Tick(static_cast<int>(std::ceil(seconds / kDt - 1e-6))); }
    // Frames until `done` holds, at most `maxSeconds`; false when it never did.
    template <class Predicate>
    bool Until(Predicate done, double maxSeconds = 60.0)
    {
        const int limit = static_cast<int>(maxSeconds / kDt);
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Tick();
        }
        return done();
    }

    // Press and release at the centre of the named widget, one frame each, like a player's tap.
    void Click(const std::string& name)
    {
        Engine::UI::UiSystem& ui = Need(Engine::UI::UiSystem::Find(*scene_));
        ui.UpdateLayout();
        const Engine::UI::WidgetProbe probe = ui.FindWidget(name);
        if (!probe.found) throw std::logic_error("no widget named " + name);
        scene_->GetInput().PointerDown(probe.center);
        Tick();
        scene_->GetInput().PointerUp();
        Tick();
    }
    // A key (names as the window gives them: "Space", "Escape", "Left") down for one frame, then
    // up for one, like a player's press; pad buttons are keys named "Pad" + button ("PadA").
    void Key(const std::string& name)
    {
        KeyDown(name);
        KeyUp(name);
    }
    void Pad(const std::string& button) { Key("Pad" + button); }
    void KeyDown(const std::string& name)
    {
        scene_->GetInput().KeyDown(name);
        Tick();
    }
    void KeyUp(const std::string& name)
    {
        scene_->GetInput().KeyUp(name);
        Tick();
    }
    // The name of the button or field the keys would press, or "" when none has the focus.
    std::string Focused()
    {
        const Engine::SceneObject* focus = Need(Engine::UI::UiSystem::Find(*scene_)).FocusedObject();
        return focus ? focus->Name() : std::string();
    }
    // Whether a click on the widget would reach it now.
    bool Clickable(const std::string& name)
    {
        Engine::UI::UiSystem& ui = Need(Engine::UI::UiSystem::Find(*scene_));
        ui.UpdateLayout();
        const Engine::UI::WidgetProbe probe = ui.FindWidget(name);
        return probe.found && probe.visible && probe.hitTestable && probe.interactable;
    }

    Engine::SceneObject& Object(const std::string& name)
    {
        Engine::SceneObject* object = scene_->FindObject(name);
        if (!object) throw std::logic_error("no object named " + name);
        return *object;
    }
    Engine::UI::TextLabel& Label(const std::string& name)
    {
        auto* label = Object(name).GetComponent<Engine::UI::TextLabel>();
        if (!label) throw std::logic_error(name + " has no text label");
        return *label;
    }
    std::string Text(const std::string& name) { return Label(name).Text(); }
    // A descendant of the named object (several widgets share child names such as "LevelText").
    Engine::UI::TextLabel& Label(const std::string& parent, const std::string& child)
    {
        Engine::SceneObject* object = Object(parent).FindDescendant(child);
        auto* label = object ? object->GetComponent<Engine::UI::TextLabel>() : nullptr;
        if (!label) throw std::logic_error(parent + " has no label " + child);
        return *label;
    }
    glm::vec4 Color(const std::string& name) { return Label(name).Color(); }

    // The "_playerData" document in the preferences store, parsed ("null" when none).
    std::string StoredProfile()
    {
        return Platform().Preferences().GetString(Code::Game::ProfileStore::kPlayerDataKey, "");
    }

    // Plays of a clip on a source recorded by the null audio.
    int Plays(const std::string& source, const std::string& clip)
    {
        int n = 0;
        for (const Engine::AudioEvent& e : Need(scene_->GetSystem<Engine::AudioSystem>()).Events())
            if (e.kind == Engine::AudioEvent::Kind::Play && e.source == source && e.clip == clip) ++n;
        return n;
    }
    bool SourcePlaying(const std::string& name)
    {
        auto* source = Object(name).GetComponent<Engine::AudioSource>();
        return source && source->IsPlaying();
    }

    template <class T>
    static T& Need(T* pointer)
    {
        return Ref(pointer);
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

} // namespace LoopTests
