/*
 * Drives the wait both ways: RunWait lets a routine suspend on it inside a ticking scene and
 * reports the resume frame and predicate calls, while the last test polls KeepWaiting by hand.
 * Frames step by 1/60 s, so expected times turn into frame counts.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Scene.h"
#include "game/base/WaitForDone.h"

namespace {

using Code::Game::Base::WaitForDone;

constexpr float kDt = 1.0f / 60.0f;

class Waiter : public Engine::Component {
public:
    Engine::Routine WaitFor(float timeout, std::function<bool()> predicate)
    {
        co_await Engine::Wait::Custom(std::make_shared<WaitForDone>(timeout, std::move(predicate)));
        resumedAtFrame = GetScene().Time().FrameCount();
    }
    std::int64_t resumedAtFrame = -1;
};

struct WaitRun {
    std::int64_t resumedAtFrame;
    int predicateCalls;
};

// A wait that never ends gives back a resumedAtFrame of -1. The default of 400 frames leaves room
// for the 300 that a five-second timeout takes.
WaitRun RunWait(float timeout, double trueFromTime, int maxFrames = 400)
{
    Engine::Scene scene;
    auto& waiter = scene.CreateObject("Waiter").AddComponent<Waiter>();
    int calls = 0;
    waiter.StartRoutine(waiter.WaitFor(timeout, [&] {
        ++calls;
        return scene.Time().Time() >= trueFromTime;
    }));
    for (int i = 0; i < maxFrames && waiter.resumedAtFrame < 0; ++i) scene.Tick(kDt);
    return {waiter.resumedAtFrame, calls};
}

TEST(WaitForDoneTest, ResumesOnTheFirstFrameThePredicateHolds)
{
    const WaitRun run = RunWait(5.0f, 1.0);
    EXPECT_EQ(run.resumedAtFrame, 60); // 60 frames of 1/60 s reach one second
    EXPECT_EQ(run.predicateCalls, 60);
}

TEST(WaitForDoneTest, TimesOutAfterTheSummedFrameTimeWithoutAFinalPredicateCall)
{
    const WaitRun run = RunWait(5.0f, 1e9);
    // 5 s is 300 frames; one frame either way allows for rounding in the summed float steps.
    EXPECT_GE(run.resumedAtFrame, 299);
    EXPECT_LE(run.resumedAtFrame, 301);
    // One poll per frame; the poll that runs out of time does not ask the predicate.
    EXPECT_EQ(run.predicateCalls, run.resumedAtFrame - 1);
}

TEST(WaitForDoneTest, CountsScaledTime)
{
    Engine::Scene scene;
    scene.Time().SetTimeScale(0.5f);
    // At half speed a frame adds 1/120 s, so one second takes about 120 polls instead of 60.
    WaitForDone wait(
        1.0f, [] { return false; }, scene.Time());
    int polls = 0;
    do {
        scene.Tick(kDt);
        ++polls;
    } while (wait.KeepWaiting() && polls < 1000);
    EXPECT_GE(polls, 119);
    EXPECT_LE(polls, 121);
}

} // namespace
