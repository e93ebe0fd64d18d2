/*
 * Drives a screen through a real scene one tick at a time and checks on which frame its events,
 * input state and fade change. The test screen uses the base class's standard transitions and
 * notes each event with the scene's frame count. The fixture supplies the scene and one object; a
 * test initialises the screen on it, asks it to open or close, then ticks, because neither request
 * shows an effect before the next frame.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/InputRaycaster.h"
#include "engine/ui/PanelGroup.h"
#include "game/base/BaseUIController.h"

namespace {

using Code::Game::Base::BaseUIController;

// One tick is a sixtieth of a second, so the half-second fade spans 30 ticks.
constexpr float kDt = 1.0f / 60.0f;

// A screen with the standard transitions that records its events with the frame they came in.
class TestScreen : public BaseUIController {
public:
    struct Event {
        std::string name;
        std::int64_t frame;
    };

    std::vector<Event> events;
    int initialized = 0;

    void Record(const char* name) { events.push_back({name, GetScene().Time().FrameCount()}); }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const Event& e : events) names.push_back(e.name);
        return names;
    }
    // Throws instead of returning null, so a missing group ends the test with a message rather
    // than a null dereference in the callers below.
    Engine::UI::PanelGroup& Group() const
    {
        if (Engine::UI::PanelGroup* group = GetPanelGroup()) return *group;
        throw std::logic_error("screen without a panel group");
    }
    float Alpha() const { return Group().Alpha(); }
    bool Interactable() const { return Group().Interactable(); }
    bool RaycasterEnabled() const
    {
        if (Engine::UI::InputRaycaster* raycaster = GetInputRaycaster()) return raycaster->Enabled();
        throw std::logic_error("screen without a raycaster");
    }
    // Alpha is compared with exactly zero, so this holds only once a fade-out has fully finished.
    // A screen still fading is not hidden even though it already ignores input.
    bool Hidden() const { return Alpha() == 0.0f && !Interactable() && !RaycasterEnabled() && !IsOpen(); }

protected:
    // The base class sets itself up before the listeners are added. Running this twice would add
    // them twice and record each event double, which the counter would reveal.
    void OnInitialize() override
    {
        BaseUIController::OnInitialize();
        ++initialized;
        OnStartOpeningScreen.AddListener([this] { Record("start opening"); });
        OnFinishedOpeningScreen.AddListener([this] { Record("finished opening"); });
        OnStartClosingScreen.AddListener([this] { Record("start closing"); });
        OnFinishedClosingScreen.AddListener([this] { Record("finished closing"); });
    }
    Engine::Routine HandleScreenOpening() override { return StandardOpening(); }
    Engine::Routine HandleScreenClosing() override { return StandardClosing(); }
};

class ScreenTest : public ::testing::Test {
protected:
    ScreenTest()
    {
        Engine::TweenSystem::Of(scene);
        object = &scene.CreateObject("Screen");
    }
    // Adds a new component on each call, so call it once per test, after placing whatever the
    // screen should find on the object. The null argument is the missing controller that gets
    // logged.
    TestScreen& Initialized()
    {
        screen = &object->AddComponent<TestScreen>();
        screen->Initialize(nullptr);
        return *screen;
    }
    void Tick(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) scene.Tick(kDt);
    }
    std::int64_t Frame() const { return scene.Time().FrameCount(); }

    // Declared before the scene, so it is constructed first and destroyed last and can capture
    // what the scene logs during its whole life.
    Engine::LogCapture log; // the screens here have no controller, which is logged
    Engine::Scene scene;
    Engine::SceneObject* object = nullptr;
    TestScreen* screen = nullptr;
};

TEST_F(ScreenTest, InitialisationHidesTheScreenAndAddsWhatIsMissing)
{
    TestScreen& s = Initialized();
    EXPECT_EQ(s.initialized, 1);
    ASSERT_NE(s.GetPanelGroup(), nullptr);
    ASSERT_NE(s.GetInputRaycaster(), nullptr);
    EXPECT_TRUE(s.Hidden());
    EXPECT_TRUE(s.Group().BlocksInput());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Initializing: Screenbut GameController == null"));
}

TEST_F(ScreenTest, InitialisationUsesThePanelGroupAndRaycasterAlreadyThere)
{
    auto& group = object->AddComponent<Engine::UI::PanelGroup>();
    auto& raycaster = object->AddComponent<Engine::UI::InputRaycaster>();
    TestScreen& s = Initialized();
    EXPECT_EQ(s.GetPanelGroup(), &group);
    EXPECT_EQ(s.GetInputRaycaster(), &raycaster);
    // A count of one shows that initialisation did not add a second group beside the existing one.
    EXPECT_EQ(object->GetComponents<Engine::UI::PanelGroup>().size(), 1u);
}

TEST_F(ScreenTest, AScreenInitialisedWhileInactiveBecomesActiveAndHidden)
{
    object->SetActive(false);
    TestScreen& s = Initialized();
    EXPECT_TRUE(object->ActiveInHierarchy());
    EXPECT_TRUE(s.Hidden());
}

TEST_F(ScreenTest, OpenZeroTimeline)
{
    TestScreen& s = Initialized();
    Tick(40); // the initial fade to 0 is long over
    const std::int64_t call = Frame();

    s.Open(0.0f);
    EXPECT_TRUE(s.events.empty());

    Tick(); // next frame tick: the opening starts and its transition waits
    ASSERT_EQ(s.Names(), (std::vector<std::string>{"start opening"}));
    EXPECT_EQ(s.events[0].frame, call + 1);
    EXPECT_FALSE(s.Interactable());
    EXPECT_FALSE(s.RaycasterEnabled());
    EXPECT_FALSE(s.IsOpen());

    Tick(); // the tick after: shown, finished, open, while the fade runs
    EXPECT_EQ(s.Names(), (std::vector<std::string>{"start opening", "finished opening"}));
    EXPECT_EQ(s.events[1].frame, call + 2);
    EXPECT_TRUE(s.Interactable());
    EXPECT_TRUE(s.RaycasterEnabled());
    EXPECT_TRUE(s.IsOpen());
    EXPECT_LT(s.Alpha(), 0.1f);

    // The fade began at call + 2. These ticks reach call + 31, 29 frames into its 30, so alpha is
    // nearly full but not yet 1.
    Tick(29);
    EXPECT_LT(s.Alpha(), 1.0f);
    EXPECT_GT(s.Alpha(), 0.9f);
    Tick(); // half a second after the fade began
    EXPECT_FLOAT_EQ(s.Alpha(), 1.0f);
}

// 59 ticks are about 0.98 s, still short of the delay. The 60th reaches one second and raises the
// event in that same frame, and the screen opens one tick later, as it does without a delay.
TEST_F(ScreenTest, OpenWithADelayStartsOnlyAfterIt)
{
    TestScreen& s = Initialized();
    s.Open(1.0f);
    Tick(59);
    EXPECT_TRUE(s.events.empty());
    Tick();
    EXPECT_EQ(s.Names(), (std::vector<std::string>{"start opening"}));
    Tick();
    EXPECT_TRUE(s.IsOpen());
}

TEST_F(ScreenTest, CloseZeroHidesAtTheStartOfItsFade)
{
    TestScreen& s = Initialized();
    s.Open(0.0f);
    Tick(40);
    // Drops the opening events so that the lists below hold the closing alone.
    s.events.clear();

    s.Close(0.0f);
    Tick();
    EXPECT_EQ(s.Names(), (std::vector<std::string>{"start closing"}));
    // The first tick only announces the closing. Input and the open state change on the second,
    // while alpha is still near 1, so a screen stops reacting before it has visibly gone.
    EXPECT_TRUE(s.Interactable());
    EXPECT_TRUE(s.IsOpen());
    Tick();
    EXPECT_EQ(s.Names(), (std::vector<std::string>{"start closing", "finished closing"}));
    EXPECT_FALSE(s.Interactable());
    EXPECT_FALSE(s.RaycasterEnabled());
    EXPECT_FALSE(s.IsOpen());
    EXPECT_GT(s.Alpha(), 0.9f);
    Tick(30);
    EXPECT_FLOAT_EQ(s.Alpha(), 0.0f);
}

// The close replaces an opening that has not had its first tick, so not even the start of the
// opening is recorded.
TEST_F(ScreenTest, CloseRightAfterOpenRaisesNoOpeningEvent)
{
    TestScreen& s = Initialized();
    s.Open(0.0f);
    s.Close(0.0f);
    Tick(40);
    EXPECT_EQ(s.Names(), (std::vector<std::string>{"start closing", "finished closing"}));
    EXPECT_TRUE(s.Hidden());
}

// An open screen does not ignore the request. Three ticks cover one round: the start, the finish
// and one to spare.
TEST_F(ScreenTest, OpeningAnOpenScreenRunsTheWholeOpeningAgain)
{
    TestScreen& s = Initialized();
    s.Open(0.0f);
    Tick(3);
    s.Open(0.0f);
    Tick(3);
    EXPECT_EQ(s.Names(),
              (std::vector<std::string>{"start opening", "finished opening", "start opening", "finished opening"}));
    EXPECT_TRUE(s.IsOpen());
}

TEST_F(ScreenTest, ANewOpenStopsAStaleClosingTransition)
{
    TestScreen& s = Initialized();
    s.CloseAnimTime = 1.5f;
    s.Open(0.0f);
    Tick(3);
    s.Close(0.0f);
    Tick(2); // the closing transition now waits its 1.5 s
    s.Open(0.0f);
    // 150 ticks are 2.5 s, longer than the 1.5 s wait. A closing left running would have finished
    // by now, hiding the screen and leaving its own event last in the list.
    Tick(150);
    EXPECT_TRUE(s.IsOpen());
    EXPECT_TRUE(s.Interactable());
    EXPECT_TRUE(s.RaycasterEnabled());
    EXPECT_FLOAT_EQ(s.Alpha(), 1.0f);
    EXPECT_EQ(s.Names().back(), "finished opening");
}

TEST_F(ScreenTest, AListenerThatNavigatesDecidesWhatFollows)
{
    TestScreen& s = Initialized();
    bool closedOnce = false;
    // Added after the recording listener, so the list shows the opening's start before the close
    // it triggers. That close stops the opening, which is why no finished opening follows.
    s.OnStartOpeningScreen.AddListener([&] {
        if (!closedOnce) {
            closedOnce = true;
            s.Close(0.0f);
        }
    });
    s.Open(0.0f);
    Tick(40);
    EXPECT_EQ(s.Names(), (std::vector<std::string>{"start opening", "start closing", "finished closing"}));
    EXPECT_TRUE(s.Hidden());
}

TEST_F(ScreenTest, ScreensInterleaveFrameByFrame)
{
    TestScreen& first = Initialized();
    auto& secondObject = scene.CreateObject("Second");
    auto& second = secondObject.AddComponent<TestScreen>();
    second.Initialize(nullptr);
    first.Open(0.0f);
    Tick(40);

    first.Close(0.0f);
    second.Open(0.0f);
    Tick(2);
    EXPECT_FALSE(first.IsOpen());
    EXPECT_TRUE(second.IsOpen());
    // Both screens count frames of the same scene, so equal numbers mean that one finished closing
    // in the very frame the other finished opening.
    EXPECT_EQ(first.events.back().frame, second.events.back().frame);
}

} // namespace
