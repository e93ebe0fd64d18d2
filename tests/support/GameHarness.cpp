/*
 * Owns the scene under test and turns test steps into input events and frames. Load has to come
 * first, since input, lookups and waits reach the scene through Scene(). The waiting helpers and
 * the input helpers advance it through Tick alone, in steps of kDt. Lookups by name throw a
 * logic_error when nothing fits, so a misspelt name ends the test with a message.
 */
#include "tests/support/GameHarness.h"

#include <cmath>

#include "engine/ui/TextLabel.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/Ref.h"

namespace TestSupport {

GameHarness::GameHarness() = default;
GameHarness::~GameHarness() = default;

Engine::Scene& GameHarness::Load(std::uint64_t seed, const std::function<void(Engine::Scene&)>& setUp,
                                 const std::function<void(Engine::Scene&)>& assemble)
{
    // Ends the old scene before the new one is constructed; the assignment below would by itself
    // build the new scene while the old one still lived.
    Quit();
    scene_ = std::make_unique<Engine::Scene>(seed);
    setUp(*scene_);
    scene_->Load(assemble);
    return *scene_;
}

void GameHarness::Quit() { scene_.reset(); }

Engine::Scene& GameHarness::Scene() const { return Ref(scene_.get()); }

void GameHarness::Tick(int frames)
{
    for (int i = 0; i < frames; ++i) Scene().Tick(kDt);
}

double GameHarness::Time() const { return Scene().Time().Time(); }

// Runs no frame when `time` has already passed, and may overshoot it by part of a frame.
void GameHarness::RunToTime(double time)
{
    while (Time() < time) Tick();
}

// Rounds up to whole frames: 0.11 s is 6.6 frames, so 7 run. The small subtraction keeps a
// rounding error just above a whole number from adding a frame.
void GameHarness::Seconds(double seconds) { Tick(static_cast<int>(std::ceil(seconds / kDt - 1e-6))); }

bool GameHarness::RunUntil(const std::function<bool()>& done, double limit)
{
    // The limit is on the scaled clock, so slow motion allows more frames here than in Until,
    // which counts them.
    const double until = Time() + limit;
    while (!done()) {
        if (Time() > until) return false;
        Tick();
    }
    return true;
}

bool GameHarness::Until(const std::function<bool()>& done, double maxSeconds)
{
    // Truncates: kDt as a float is slightly more than 1/60, so 10 s gives 599 frames, not 600.
    const int limit = static_cast<int>(maxSeconds / kDt);
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        Tick();
    }
    // Checks once more, because the last Tick may be the one that fulfilled the condition.
    return done();
}

Engine::UI::UiSystem& GameHarness::Ui() const { return Ref(Engine::UI::UiSystem::Find(Scene())); }

void GameHarness::Click(const std::string& name)
{
    // Layout is brought up to date first, so that the probe's centre is where the widget is now.
    Ui().UpdateLayout();
    const Engine::UI::WidgetProbe probe = Ui().FindWidget(name);
    if (!probe.found) throw std::logic_error("no widget named " + name);
    Scene().GetInput().PointerDown(probe.center);
    Tick();
    Scene().GetInput().PointerUp();
    Tick();
}

bool GameHarness::Clickable(const std::string& name)
{
    Ui().UpdateLayout();
    const Engine::UI::WidgetProbe probe = Ui().FindWidget(name);
    return probe.found && probe.visible && probe.hitTestable && probe.interactable;
}

void GameHarness::Key(const std::string& name)
{
    KeyDown(name);
    KeyUp(name);
}

void GameHarness::KeyDown(const std::string& name)
{
    Scene().GetInput().KeyDown(name);
    Tick();
}

void GameHarness::KeyUp(const std::string& name)
{
    Scene().GetInput().KeyUp(name);
    Tick();
}

std::string GameHarness::Focused() const
{
    const Engine::SceneObject* focus = Ui().FocusedObject();
    return focus ? focus->Name() : std::string();
}

void GameHarness::Type(const std::string& text)
{
    // Goes byte by byte, so the text is expected to be plain ASCII.
    for (char c : text) {
        Scene().GetInput().Type(std::string(1, c));
        Tick();
    }
}

void GameHarness::Backspace(int times)
{
    for (int i = 0; i < times; ++i) Key("Backspace");
}

Engine::SceneObject& GameHarness::Object(const std::string& name) const
{
    Engine::SceneObject* object = Scene().FindObject(name);
    if (!object) throw std::logic_error("no object named " + name);
    return *object;
}

Engine::UI::TextLabel& GameHarness::Label(const std::string& name) const
{
    auto* label = Object(name).GetComponent<Engine::UI::TextLabel>();
    if (!label) throw std::logic_error(name + " has no text label");
    return *label;
}

Engine::UI::TextLabel& GameHarness::Label(const std::string& parent, const std::string& child) const
{
    Engine::SceneObject* object = Object(parent).FindDescendant(child);
    auto* label = object ? object->GetComponent<Engine::UI::TextLabel>() : nullptr;
    if (!label) throw std::logic_error(parent + " has no label " + child);
    return *label;
}

std::string GameHarness::Text(const std::string& name) const { return Label(name).Text(); }

} // namespace TestSupport
