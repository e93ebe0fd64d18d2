/*
 * Pins down the order in which a scene runs a frame, when components are created, enabled and
 * destroyed, and how parenting and random ranges behave. TraceSystem and TraceComponent append a
 * word to a shared Trace from their hooks, so a test can compare a whole sequence with the
 * expected list, clearing the trace between phases. Destroyer requests a destruction in the middle
 * of a frame, which shows when the removal really happens. Each test declares its trace before the
 * scene, since objects in the scene keep a reference to it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace {

using Trace = std::vector<std::string>;

class TraceSystem : public Engine::EngineSystem {
public:
    explicit TraceSystem(Trace& trace) : trace_(trace) {}
    void FixedStep(float) override { trace_.push_back("fixedstep"); }
    void ProcessInput() override { trace_.push_back("input"); }
    void AdvanceTweens(float) override { trace_.push_back("tweens"); }
    void DrawScene() override { trace_.push_back("draw-scene"); }
    void DrawUi() override { trace_.push_back("draw-ui"); }
    void Present() override { trace_.push_back("present"); }

private:
    Trace& trace_;
};

class TraceComponent : public Engine::Component {
public:
    explicit TraceComponent(Trace& trace) : trace_(trace) {}
    void OnCreate() override { trace_.push_back("create"); }
    void OnEnable() override { trace_.push_back("enable"); }
    void OnStart() override
    {
        trace_.push_back("start");
        // Both routines wait before they first write, so starting them adds nothing to the trace.
        // In the first frame the end-of-frame one already resumes, while the other waits for the
        // second.
        StartRoutine(Frames());
        StartRoutine(EndOfFrames());
    }
    void OnUpdate() override { trace_.push_back("update"); }
    void OnFixedUpdate() override { trace_.push_back("physics-tick"); }
    void OnLateUpdate() override { trace_.push_back("late"); }
    void OnDestroy() override { trace_.push_back("destroy"); }

    Engine::Routine Frames()
    {
        for (;;) {
            co_await Engine::Wait::NextFrame();
            trace_.push_back("routine");
        }
    }
    Engine::Routine EndOfFrames()
    {
        for (;;) {
            co_await Engine::Wait::EndOfFrame();
            trace_.push_back("end-of-frame");
        }
    }

private:
    Trace& trace_;
};

class Destroyer : public Engine::Component {
public:
    void OnUpdate() override
    {
        if (target) GetScene().Destroy(*target);
    }
    // Null makes the component do nothing, so a test can also use it merely as a type to search
    // for.
    Engine::SceneObject* target = nullptr;
};

TEST(FrameOrder, StagesRunInTheDocumentedOrder)
{
    Trace trace;
    Engine::Scene scene;
    scene.AddSystem<TraceSystem>(trace);
    auto& obj = scene.CreateObject("Tracer");
    obj.AddComponent<TraceComponent>(trace);
    // Creation and enabling happen inside AddComponent; the start hook waits for the first tick.
    EXPECT_EQ(trace, (Trace{"create", "enable"}));

    trace.clear();
    scene.Tick(0.02f); // exactly one fixed step
    // The component has not started when the fixed step runs, so its physics tick waits a frame.
    EXPECT_EQ(trace, (Trace{"fixedstep", "input", "start", "update", "tweens", "late", "draw-scene", "draw-ui",
                            "end-of-frame", "present"}));

    trace.clear();
    scene.Tick(0.02f);
    // Start isn't repeated. The physics tick now comes before the system's fixed step, and the
    // waiting routine resumes between update and tweens.
    EXPECT_EQ(trace, (Trace{"physics-tick", "fixedstep", "input", "update", "routine", "tweens", "late", "draw-scene",
                            "draw-ui", "end-of-frame", "present"}));
}

TEST(FrameOrder, FixedStepsFollowTheAccumulator)
{
    Trace trace;
    Engine::Scene scene;
    scene.AddSystem<TraceSystem>(trace);
    auto count = [&] { return std::count(trace.begin(), trace.end(), std::string("fixedstep")); };
    scene.Tick(0.01f);
    EXPECT_EQ(count(), 0);
    scene.Tick(0.01f);
    EXPECT_EQ(count(), 1);
    // Adds 0.05 s to an empty accumulator: two more steps of 0.02 s, with 0.01 s left over.
    scene.Tick(0.05f);
    EXPECT_EQ(count(), 3);
    trace.clear();
    // The leftover 0.01 s is carried along but never grows to a full step, so each tick runs
    // exactly one.
    for (int i = 0; i < 50; ++i) scene.Tick(0.02f);
    EXPECT_EQ(count(), 50);
}

TEST(FrameOrder, TimeScaleScalesDeltaAndTime)
{
    Engine::Scene scene;
    scene.Time().SetTimeScale(0.5f);
    scene.Tick(0.1f);
    EXPECT_FLOAT_EQ(scene.Time().Delta(), 0.05f);
    EXPECT_NEAR(scene.Time().Time(), 0.05, 1e-9);
    EXPECT_EQ(scene.Time().FrameCount(), 1);
}

TEST(Lifecycle, LoadRunsCreationHooksAfterTheWholeBuild)
{
    Trace trace;
    Engine::Scene scene;
    // Outside Load the hooks run inside AddComponent. Here they wait until the callback returns,
    // so a creation hook can rely on objects built after its own.
    scene.Load([&](Engine::Scene& s) {
        s.CreateObject("A").AddComponent<TraceComponent>(trace);
        trace.push_back("built");
    });
    EXPECT_EQ(trace, (Trace{"built", "create", "enable"}));
}

TEST(Lifecycle, InactiveObjectDefersCreationUntilActivated)
{
    Trace trace;
    Engine::Scene scene;
    auto& parent = scene.CreateObject("Parent");
    parent.SetActive(false);
    auto& child = scene.CreateObject("Child", &parent);
    child.AddComponent<TraceComponent>(trace);
    EXPECT_TRUE(trace.empty());
    EXPECT_FALSE(child.ActiveInHierarchy());
    scene.Tick(0.016f);
    EXPECT_TRUE(trace.empty());
    // Activating the parent runs the postponed hooks at once, without a tick.
    parent.SetActive(true);
    EXPECT_EQ(trace, (Trace{"create", "enable"}));
}

TEST(Lifecycle, ActiveStateFollowsParentsThroughActivationAndReparenting)
{
    Trace trace;
    Engine::Scene scene;
    auto& hidden = scene.CreateObject("Hidden");
    hidden.SetActive(false);
    auto& mover = scene.CreateObject("Mover");
    auto& leaf = scene.CreateObject("Leaf", &mover);
    leaf.AddComponent<TraceComponent>(trace);
    trace.clear();

    mover.SetParent(&hidden);
    EXPECT_FALSE(leaf.ActiveInHierarchy());
    // Empty because TraceComponent records nothing when it is disabled.
    EXPECT_EQ(trace, (Trace{}));
    EXPECT_EQ(scene.FindObjectOfType<TraceComponent>(), nullptr);

    mover.SetParent(nullptr);
    EXPECT_TRUE(leaf.ActiveInHierarchy());
    // Only the enable hook runs again; creation happens once in a component's life.
    EXPECT_EQ(trace, (Trace{"enable"}));

    auto& late = scene.CreateObject("Late", &hidden);
    EXPECT_FALSE(late.ActiveInHierarchy());
    hidden.SetActive(true);
    EXPECT_TRUE(late.ActiveInHierarchy());
}

TEST(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndHandlesReportIt)
{
    Trace trace;
    Engine::Scene scene;
    auto& victim = scene.CreateObject("Victim");
    auto& tracer = victim.AddComponent<TraceComponent>(trace);
    auto& child = scene.CreateObject("Child", &victim);
    // The plain references dangle once the tick has destroyed the objects, so the checks after it
    // go through handles.
    Engine::Handle<Engine::SceneObject> victimHandle(victim);
    Engine::Handle<Engine::SceneObject> childHandle(child);
    Engine::Handle<TraceComponent> tracerHandle(tracer);
    auto& killer = scene.CreateObject("Killer").AddComponent<Destroyer>();
    // The request comes from an update hook, and it takes the child and the component along with
    // the victim.
    killer.target = &victim;

    scene.Tick(0.016f);
    EXPECT_FALSE(victimHandle.IsAlive());
    EXPECT_FALSE(childHandle.IsAlive());
    EXPECT_FALSE(tracerHandle.IsAlive());
    EXPECT_EQ(tracerHandle.Get(), nullptr);
    EXPECT_EQ(scene.FindObject("Victim"), nullptr);
    EXPECT_EQ(trace.back(), "destroy");
    // The victim still ran its whole frame before it went.
    EXPECT_NE(std::find(trace.begin(), trace.end(), "update"), trace.end());
}

TEST(Lifecycle, DestroyedObjectIsHiddenFromSearchesAtOnce)
{
    Engine::Scene scene;
    auto& o = scene.CreateObject("Gone");
    o.AddComponent<Destroyer>();
    scene.Destroy(o);
    EXPECT_EQ(scene.FindObjectOfType<Destroyer>(), nullptr);
    EXPECT_TRUE(Engine::Handle<Engine::SceneObject>(o).IsAlive()); // until the frame ends
    // Does the end-of-frame removal without running a frame.
    scene.FlushDestroyed();
    EXPECT_EQ(scene.RootCount(), 0u);
}

TEST(Hierarchy, WorldPositionFollowsParents)
{
    Engine::Scene scene;
    auto& root = scene.CreateObject("Root");
    auto& child = scene.CreateObject("Child", &root);
    root.GetTransform().SetLocalPosition({10, 0, 0});
    // A quarter turn about Y points the child's local +Z along world +X, so its offset of 1 lands
    // at 10 + 1 = 11.
    root.GetTransform().SetLocalEulerAngles({0, 90, 0});
    child.GetTransform().SetLocalPosition({0, 0, 1});
    const glm::vec3 p = child.GetTransform().Position();
    EXPECT_NEAR(p.x, 11.0f, 1e-5f);
    EXPECT_NEAR(p.z, 0.0f, 1e-5f);
    // This sets a world position, so the local one has to undo the parent's offset and rotation.
    child.GetTransform().SetPosition({0, 0, 0});
    EXPECT_NEAR(child.GetTransform().Position().x, 0.0f, 1e-5f);

    child.SetParent(nullptr);
    // Detaching keeps the world position, although the local one was relative to the old parent.
    EXPECT_NEAR(child.GetTransform().Position().x, 0.0f, 1e-5f);
    EXPECT_EQ(scene.RootCount(), 2u);
}

TEST(Random, IntegerRangeExcludesUpperBoundExceptEqualBounds)
{
    // The fixed seed makes every run draw the same numbers, so the check that both 0 and 2 turn up
    // can't fail at random.
    Engine::Random random(7);
    bool sawZero = false, sawTwo = false;
    for (int i = 0; i < 1000; ++i) {
        const int v = random.Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        sawZero |= v == 0;
        sawTwo |= v == 2;
    }
    EXPECT_TRUE(sawZero && sawTwo);
    // An excluded upper bound would leave nothing to pick from here, so equal bounds return that
    // value.
    EXPECT_EQ(random.Range(4, 4), 4);
    // Equal seeds must give equal sequences.
    Engine::Random a(42), b(42);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

} // namespace
