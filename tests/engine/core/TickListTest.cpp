// The scene visits a tick only for components that have one: idle components drop out after
// their first frame, and the ones that tick keep their creation order through enabling,
// deactivating and destroying.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace {

using Trace = std::vector<std::string>;

// Overrides no hook, which is what lets it drop out of the tick.
class Idle : public Engine::Component {};

// Tickers in a test write into one shared trace, so the order of its entries is the order in which
// the scene visited them. The trace is held by reference and must outlive the ticking.
class Ticker : public Engine::Component {
public:
    Ticker(Trace& trace, std::string name) : trace_(trace), name_(std::move(name)) {}
    void OnUpdate() override
    {
        trace_.push_back(name_);
        // The check is needed because calling an empty std::function throws. The name is already
        // recorded here, so whatever the callback does cannot remove this visit from the trace.
        if (onUpdate) onUpdate();
    }
    void OnFixedUpdate() override { trace_.push_back(name_ + ":fixed"); }
    void OnLateUpdate() override { trace_.push_back(name_ + ":late"); }
    std::function<void()> onUpdate;

private:
    Trace& trace_;
    std::string name_;
};

TEST(TickLists, IdleComponentsLeaveTheFrameTickAndTickersKeepTheirOrder)
{
    Engine::Scene scene;
    Trace trace;
    for (int i = 0; i < 100; ++i) scene.CreateObject("idle").AddComponent<Idle>();
    scene.CreateObject("a").AddComponent<Ticker>(trace, "a");
    for (int i = 0; i < 100; ++i) scene.CreateObject("idle").AddComponent<Idle>();
    scene.CreateObject("b").AddComponent<Ticker>(trace, "b");
    // 100 + 1 + 100 + 1: until the first frame has run, the idle components are still counted.
    EXPECT_EQ(scene.FrameTickCount(), 202u);

    scene.Tick(0.02f);
    EXPECT_EQ(scene.FrameTickCount(), 2u);
    // Drops the entries of the first frame, so that only a frame with the idle components gone is
    // compared.
    trace.clear();
    scene.Tick(0.02f);
    EXPECT_EQ(trace, (Trace{"a:fixed", "b:fixed", "a", "b", "a:late", "b:late"}));
}

TEST(TickLists, DisabledOrInactiveTickersPauseAndComeBackInTheirPlace)
{
    Engine::Scene scene;
    Trace trace;
    auto& a = scene.CreateObject("a").AddComponent<Ticker>(trace, "a");
    Engine::SceneObject& holder = scene.CreateObject("holder");
    scene.CreateObject("b", &holder).AddComponent<Ticker>(trace, "b");
    scene.CreateObject("c").AddComponent<Ticker>(trace, "c");
    // A step of zero runs no fixed update, which keeps ":fixed" entries out of the traces below.
    scene.Tick(0.0f);

    a.SetEnabled(false);
    // b sits on a child of holder and pauses with its parent, while a was paused through its own
    // enabled flag.
    holder.SetActive(false);
    trace.clear();
    scene.Tick(0.0f);
    EXPECT_EQ(trace, (Trace{"c", "c:late"}));

    // Switched back on in the opposite order, b before a, so the expected a, b, c can only come
    // from the creation order.
    holder.SetActive(true);
    a.SetEnabled(true);
    trace.clear();
    scene.Tick(0.0f);
    EXPECT_EQ(trace, (Trace{"a", "b", "c", "a:late", "b:late", "c:late"}));
}

TEST(TickLists, ATickerDestroyedOrCreatedDuringThePassFollowsTheFrameRules)
{
    Engine::Scene scene;
    Trace trace;
    auto& a = scene.CreateObject("a").AddComponent<Ticker>(trace, "a");
    Engine::SceneObject& bObject = scene.CreateObject("b");
    bObject.AddComponent<Ticker>(trace, "b");
    scene.Tick(0.0f);

    // a destroys b, which is not ticked again, and adds d, which starts next frame.
    a.onUpdate = [&] {
        scene.Destroy(bObject);
        scene.CreateObject("d").AddComponent<Ticker>(trace, "d");
        a.onUpdate = nullptr;
    };
    trace.clear();
    scene.Tick(0.0f);
    // b is missing from the late pass as well, and d has no entry of any kind although it was
    // created before that pass.
    EXPECT_EQ(trace, (Trace{"a", "a:late"}));
    trace.clear();
    scene.Tick(0.0f);
    EXPECT_EQ(trace, (Trace{"a", "d", "a:late", "d:late"}));
    // The two are a and d; b no longer takes up a place.
    EXPECT_EQ(scene.FrameTickCount(), 2u);
}

} // namespace
