/*
 * Runs coroutine routines on a component one fixed frame at a time and checks on which frame each
 * kind of wait lets them go on. The host's routines write entries of the form name@frame into its
 * log, and the tests read the frame back from there. Each test starts from a fresh scene at frame
 * 0, starts its routines and then ticks, so an expected frame number is the count of ticks so far.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

class Host : public Engine::Component {
public:
    std::vector<std::string> log;
    // Gives the frame of the first entry for this name, or -1 if there is none yet. Matching the
    // name together with the "@" at position 0 keeps "next" from finding "next-begin@0"; for
    // "next@1" the text after the "@" is "1", so the result is 1.
    int frameOf(const std::string& what) const
    {
        for (std::size_t i = 0; i < log.size(); ++i)
            if (log[i].rfind(what + "@", 0) == 0) return std::stoi(log[i].substr(what.size() + 1));
        return -1;
    }
    void Mark(const std::string& what) { log.push_back(what + "@" + std::to_string(GetScene().Time().FrameCount())); }

    // Both parameters are taken by value because the coroutine outlives the call that made it. A
    // reference to the temporary string built from "next" would dangle by the time the second Mark
    // runs.
    Engine::Routine WaitThen(Engine::Wait wait, std::string name)
    {
        Mark(name + "-begin");
        co_await std::move(wait);
        Mark(name);
    }
    Engine::Routine Child()
    {
        Mark("child-begin");
        co_await Engine::Wait::Seconds(0.1f);
        Mark("child-end");
    }
    Engine::Routine Parent()
    {
        Mark("parent-begin");
        // Starting the child runs it up to its own first wait, so "child-begin" is logged before
        // the parent is suspended.
        co_await Engine::Wait::For(StartRoutine(Child()));
        Mark("parent-end");
    }
    // The co_return is what makes this a coroutine. It ends without waiting, so it is already over
    // when the parent comes to wait for it.
    Engine::Routine Instant() { co_return; }
    Engine::Routine ParentOfInstant()
    {
        co_await Engine::Wait::For(StartRoutine(Instant()));
        Mark("after-instant");
    }
    // Has no way out of its loop, so it ends only from outside: through its handle or with its
    // component.
    Engine::Routine Forever()
    {
        for (;;) {
            co_await Engine::Wait::NextFrame();
            Mark("tick");
        }
    }
    // Waits a frame before throwing, so that the exception comes out during a tick and not inside
    // the StartRoutine call.
    Engine::Routine Throws()
    {
        co_await Engine::Wait::NextFrame();
        throw std::runtime_error("boom");
    }
};

class CountingWait : public Engine::CustomWait {
public:
    int asked = 0;
    int releaseAfter = 3;
    // Counts the question before answering: with releaseAfter at 3 the first two calls give true
    // (1 < 3, 2 < 3) and the third gives false.
    bool KeepWaiting() override { return ++asked < releaseAfter; }
};

struct Fixture : ::testing::Test {
    Engine::Scene scene;
    // Initialised from scene, so it has to stay declared after it.
    Host& host = scene.CreateObject("Host").AddComponent<Host>();
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) scene.Tick(kDt);
    }
};

TEST_F(Fixture, StartRunsAtOnceUpToTheFirstWait)
{
    host.StartRoutine(host.WaitThen(Engine::Wait::NextFrame(), "next"));
    // No tick has run yet, hence frame 0, and the missing "next" entry shows that the routine
    // stopped at its wait.
    EXPECT_EQ(host.log, (std::vector<std::string>{"next-begin@0"}));
    Frames(1);
    EXPECT_EQ(host.frameOf("next"), 1);
}

TEST_F(Fixture, ZeroSecondsResumesOnTheNextFrameNeverInTheStartingCall)
{
    host.StartRoutine(host.WaitThen(Engine::Wait::Seconds(0.0f), "zero"));
    EXPECT_EQ(host.frameOf("zero"), -1);
    Frames(1);
    EXPECT_EQ(host.frameOf("zero"), 1);
}

TEST_F(Fixture, SecondsCountScaledTime)
{
    host.StartRoutine(host.WaitThen(Engine::Wait::Seconds(0.5f), "half"));
    // 29 frames make 0.483 s, just short of the half second.
    Frames(29);
    EXPECT_EQ(host.frameOf("half"), -1);
    Frames(1);
    EXPECT_EQ(host.frameOf("half"), 30); // 30 frames of 1/60 s

    // At half speed a frame counts for 1/120 s, so the same wait takes 60 frames. Starting from
    // frame 30 it ends on frame 90.
    scene.Time().SetTimeScale(0.5f);
    host.StartRoutine(host.WaitThen(Engine::Wait::Seconds(0.5f), "slow"));
    Frames(59);
    EXPECT_EQ(host.frameOf("slow"), -1);
    Frames(1);
    EXPECT_EQ(host.frameOf("slow"), 90);
}

TEST_F(Fixture, CustomWaitIsAskedOncePerFrameFromTheNextFrame)
{
    auto wait = std::make_shared<CountingWait>();
    host.StartRoutine(host.WaitThen(Engine::Wait::Custom(wait), "custom"));
    EXPECT_EQ(wait->asked, 0);
    Frames(2);
    EXPECT_EQ(wait->asked, 2);
    EXPECT_EQ(host.frameOf("custom"), -1);
    Frames(1);
    EXPECT_EQ(wait->asked, 3);
    EXPECT_EQ(host.frameOf("custom"), 3);
    // Once released, the wait is not asked again, so the count stays at 3.
    Frames(3);
    EXPECT_EQ(wait->asked, 3);
}

TEST_F(Fixture, UntilResumesOnTheFirstFrameThePredicateHolds)
{
    bool flag = false;
    host.StartRoutine(host.WaitThen(Engine::Wait::Until([&] { return flag; }), "until"));
    Frames(3);
    EXPECT_EQ(host.frameOf("until"), -1);
    flag = true;
    Frames(1);
    EXPECT_EQ(host.frameOf("until"), 4);
}

TEST_F(Fixture, NestedRoutineResumesItsParentInTheFrameItEnds)
{
    host.StartRoutine(host.Parent());
    // Six frames of 1/60 s make up the child's 0.1 s. Parent and child both finish on frame 6, so
    // nesting costs no extra frame.
    Frames(6);
    EXPECT_EQ(host.frameOf("child-end"), 6);
    EXPECT_EQ(host.frameOf("parent-end"), 6);

    // No tick follows this start, so the entry can only come from the starting call itself.
    host.StartRoutine(host.ParentOfInstant());
    EXPECT_NE(host.frameOf("after-instant"), -1); // a routine that already ended does not hold anyone up
}

TEST_F(Fixture, StopByHandle)
{
    auto handle = host.StartRoutine(host.Forever());
    Frames(2);
    EXPECT_TRUE(handle.IsRunning());
    handle.Stop();
    EXPECT_FALSE(handle.IsRunning());
    const auto ticks = host.log.size();
    Frames(3);
    EXPECT_EQ(host.log.size(), ticks);
}

TEST_F(Fixture, RoutinesEndWithTheirComponent)
{
    auto handle = host.StartRoutine(host.Forever());
    Frames(1);
    scene.Destroy(host.Object());
    Frames(1); // destroyed at the end of this frame
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(scene.Routines().Count(), 0u);
}

TEST_F(Fixture, EndOfFrameResumesAfterDrawingInTheSameFrame)
{
    host.StartRoutine(host.WaitThen(Engine::Wait::EndOfFrame(), "eof"));
    Frames(1);
    EXPECT_EQ(host.frameOf("eof"), 1);
}

TEST_F(Fixture, AnExceptionEndsOnlyThatRoutineAndIsLogged)
{
    Engine::LogCapture logs;
    auto bad = host.StartRoutine(host.Throws());
    auto good = host.StartRoutine(host.Forever());
    // The throw comes in the first frame; the second shows that the other routine outlives it.
    Frames(2);
    EXPECT_FALSE(bad.IsRunning());
    EXPECT_TRUE(good.IsRunning());
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "boom"));
}

} // namespace
