// Recording a kick, replaying its ghost and watching for the result allocate nothing per frame:
// the path storage is reserved before the run.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/daily/DailyShare.h"
#include "game/ghost/GhostBall.h"
#include "game/ghost/KickDetailsView.h"
#include "game/ghost/KickRecorder.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/KickRun.h"

namespace {

using namespace Code::Game::Ghost;
using Code::Game::TimedTap::ETapColor;
using KickScenario::KickRun;
using KickScenario::Ref;

TEST(GhostAllocation, RecordingAndReplayingAllocateNothingPerFrame)
{
    KickRun run;
    run.Tick(30);
    ASSERT_TRUE(run.PlayRun(ETapColor::YELLOW));
    Ref(Ref(run.controller->GameOverUIController.Get()).retry.Get()).OnClick().Invoke();
    run.RunUntil([&] { return Ref(run.controller->MainMenuUIController.Get()).IsOpen(); }, 10.0);

    auto& recorder = Ref(run.scene.FindObjectOfType<KickRecorder>(true));
    auto& ghost = Ref(run.scene.FindObjectOfType<GhostBall>(true));
    auto& details = Ref(run.scene.FindObjectOfType<KickDetailsView>(true));
    auto& day = Ref(run.scene.FindObjectOfType<Code::Game::Daily::DailyShare>(true));
    run.TapOn(ETapColor::ORANGEYELLOW);
    ASSERT_TRUE(run.RunUntil([&] { return ghost.Shown(); }, 10.0));

    // The hooks the ghosts add to every frame, run as the frame runs them, through flight, bounces
    // and roll (the scene ticks in between, uncounted).
    long allocations = 0;
    int frames = 0;
    while (recorder.Recording() && frames < 3000) {
        run.Tick();
        if (!recorder.Recording() || run.ball->grounded) break; // the result is made once, when the run ends
        LoopAllocations::StartCounting();
        recorder.OnFixedUpdate();
        ghost.OnLateUpdate();
        details.OnUpdate();
        day.OnUpdate();
        allocations += LoopAllocations::StopCounting();
        ++frames;
    }
    EXPECT_GT(frames, 200);
    EXPECT_EQ(allocations, 0);
}

} // namespace
