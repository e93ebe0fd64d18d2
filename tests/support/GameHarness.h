#pragma once
// A scene that a test builds, steps frame by frame (1/60 s of game time each) and drives like a
// player: clicks on widgets by name through the real input and UI raycast, keys and pad buttons
// through the input layer, typing into the focused field. Fixtures derive from it and add how
// their scene is assembled.
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Scene.h"

namespace Engine::UI {
class TextLabel;
class UiSystem;
} // namespace Engine::UI

namespace TestSupport {

class GameHarness {
public:
    static constexpr float kDt = 1.0f / 60.0f;

    GameHarness();
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // Quits the scene there is and makes a fresh one: `setUp` adds its systems and services,
    // then `assemble` creates its objects inside Scene::Load (creation hooks run at its end).
    Engine::Scene& Load(std::uint64_t seed, const std::function<void(Engine::Scene&)>& setUp,
                        const std::function<void(Engine::Scene&)>& assemble);
    // Ends the scene; Scene() is not valid until the next Load.
    void Quit();
    bool Loaded() const { return scene_ != nullptr; }
    Engine::Scene& Scene() const;

    void Tick(int frames = 1);
    // Scaled game time, as the scene's clock reads it.
    double Time() const;
    // Frames until the scaled time reaches `time`.
    void RunToTime(double time);
    // Frames until at least `seconds` of frame time have passed (slow motion does not stretch it).
    void Seconds(double seconds);
    // Frames until `done` holds, at most `limit` seconds of scaled time; false on time-out.
    bool RunUntil(const std::function<bool()>& done, double limit = 60.0);
    // Frames until `done` holds, at most `maxSeconds` of frames; false when it never did.
    bool Until(const std::function<bool()>& done, double maxSeconds = 60.0);

    Engine::UI::UiSystem& Ui() const;
    // Press and release at the centre of the named widget, one frame each, like a player's tap.
    void Click(const std::string& name);
    // Whether a click on the widget would reach it now.
    bool Clickable(const std::string& name);
    // A key (names as the window gives them: "Space", "Escape", "Left") down for one frame, then
    // up for one, like a player's press; pad buttons are keys named "Pad" + button ("PadA").
    void Key(const std::string& name);
    void Pad(const std::string& button) { Key("Pad" + button); }
    void KeyDown(const std::string& name);
    void KeyUp(const std::string& name);
    // The name of the button or field the keys would press, or "" when none has the focus.
    std::string Focused() const;
    // Types one character a frame into the focused field.
    void Type(const std::string& text);
    void Backspace(int times = 1);

    Engine::SceneObject& Object(const std::string& name) const;
    template <class T>
    T& Get(const std::string& name) const
    {
        T* component = Object(name).GetComponent<T>();
        if (!component) throw std::logic_error(name + " lacks the component asked for");
        return *component;
    }
    Engine::UI::TextLabel& Label(const std::string& name) const;
    // A descendant of the named object (several widgets share child names such as "LevelText").
    Engine::UI::TextLabel& Label(const std::string& parent, const std::string& child) const;
    std::string Text(const std::string& name) const;

private:
    std::unique_ptr<Engine::Scene> scene_;
};

} // namespace TestSupport
