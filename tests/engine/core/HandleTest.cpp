#include <gtest/gtest.h>

#include <string>

#include "engine/core/DeadHandleError.h"
#include "engine/core/Handle.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"

namespace {

class Counter : public Engine::Component {
public:
    void OnUpdate() override { ++updates; }
    int updates = 0;
};

// Reads its target through operator-> every frame, the way a hook that forgot to check would.
class Reader : public Engine::Component {
public:
    void OnUpdate() override
    {
        ++attempts;
        seen = target->updates;
        ++reads;
    }
    Engine::Handle<Counter> target;
    int attempts = 0;
    int reads = 0;
    int seen = 0;
};

// One handle whose target has been destroyed and one that never had a target.
struct GoneAndEmpty {
    GoneAndEmpty()
    {
        auto& object = scene.CreateObject("Target");
        gone = object;
        scene.Destroy(object);
        scene.FlushDestroyed();
    }
    Engine::Scene scene;
    Engine::Handle<Engine::SceneObject> gone;
    Engine::Handle<Engine::SceneObject> empty;
};

TEST(Handle, DereferencesALiveTarget)
{
    Engine::Scene scene;
    Counter& counter = scene.CreateObject("Target").AddComponent<Counter>();
    const Engine::Handle<Counter> handle(counter);
    EXPECT_EQ(handle.operator->(), &counter);
    EXPECT_EQ(&*handle, &counter);
}

#ifdef NDEBUG

// A release build logs the mistake and throws instead of following a dangling pointer.
TEST(Handle, DereferencingAGoneOrEmptyTargetLogsAndThrows)
{
    const GoneAndEmpty handles;
    for (const auto* handle : {&handles.gone, &handles.empty}) {
        Engine::LogCapture log;
        EXPECT_THROW((void)(*handle)->Name(), Engine::DeadHandleError);
        EXPECT_THROW((void)**handle, Engine::DeadHandleError);
        EXPECT_EQ(log.Count(Engine::DeadHandleError::Message), 2);
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, Engine::DeadHandleError::Message));
    }
}

// The hook that dereferenced a gone target ends there; the rest of the frame and later frames run.
TEST(Handle, AGoneTargetEndsOnlyTheHookThatDereferencedIt)
{
    Engine::Scene scene;
    Counter& doomed = scene.CreateObject("Doomed").AddComponent<Counter>();
    Reader& reader = scene.CreateObject("Reader").AddComponent<Reader>();
    Counter& bystander = scene.CreateObject("Bystander").AddComponent<Counter>();
    reader.target = doomed;

    scene.Tick(1.0f / 60.0f);
    EXPECT_EQ(reader.reads, 1);
    EXPECT_EQ(reader.seen, 1);

    scene.Destroy(doomed.Object());
    scene.Tick(1.0f / 60.0f); // the target is still there until the end of this frame
    EXPECT_EQ(reader.reads, 2);

    Engine::LogCapture log;
    scene.Tick(1.0f / 60.0f);
    scene.Tick(1.0f / 60.0f);
    EXPECT_EQ(reader.attempts, 4);
    EXPECT_EQ(reader.reads, 2);
    EXPECT_EQ(bystander.updates, 4);
    EXPECT_EQ(log.Count(Engine::DeadHandleError::Message), 4); // the handle's line and the hook's, twice
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "OnUpdate of Reader failed"));
}

// A contact callback that dereferences a gone target loses only itself: the next component on the
// same object still hears of the contact.
class ContactReader : public Engine::Component {
public:
    void OnCollisionEnter(const Engine::Contact&) override { seen = target->updates; }
    void OnTriggerEnter(const Engine::Contact&) override { seen = target->updates; }
    Engine::Handle<Counter> target;
    int seen = 0;
};

class ContactCounter : public Engine::Component {
public:
    void OnCollisionEnter(const Engine::Contact&) override { ++contacts; }
    void OnTriggerEnter(const Engine::Contact&) override { ++contacts; }
    int contacts = 0;
};

TEST(Handle, AGoneTargetEndsOnlyTheContactCallbackThatDereferencedIt)
{
    Engine::Scene scene;
    Engine::SceneObject& ball = scene.CreateObject("Ball");
    ball.AddComponent<ContactReader>();
    ContactCounter& counter = ball.AddComponent<ContactCounter>();
    scene.Tick(1.0f / 60.0f);

    Engine::LogCapture log;
    ball.SendCollisionEnter(Engine::Contact{});
    ball.SendTriggerEnter(Engine::Contact{});
    EXPECT_EQ(counter.contacts, 2);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "OnCollisionEnter of Ball failed"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "OnTriggerEnter of Ball failed"));
}

#else

// A debug build stops at the mistake.
TEST(HandleDeathTest, DereferencingAGoneOrEmptyTargetAsserts)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const GoneAndEmpty handles;
    EXPECT_DEATH((void)handles.gone->Name(), "target is gone");
    EXPECT_DEATH((void)*handles.empty, "target is gone");
}

#endif

} // namespace
