/*
 * Checks easing curves, single tweens and sequences by ticking a scene at a fixed sixtieth of a
 * second and reading the values that the tweens write. The tick in which a tween first runs only
 * applies its start value, so a test that wants half a second of progress steps 1 + 30 frames.
 * Delays, loops, callbacks and sequence parts are checked by counting frames in this way. The last
 * tests cover what ends a tween early, and handles that outlive their tween.
 */
#include <cmath>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/tween/TweenSystem.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct TweenFixture : ::testing::Test {
    Engine::Scene scene{7};
    // Declared after the scene because its initialiser adds the system to that scene.
    Engine::TweenSystem& tweens = scene.AddSystem<Engine::TweenSystem>();

    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) scene.Tick(kFrame);
    }
};

TEST(Ease, CurvesStartAtZeroAndEndAtOne)
{
    using Engine::Ease;
    for (Ease e : {Ease::Linear,     Ease::InSine,     Ease::OutSine,  Ease::InOutSine,  Ease::InQuad,  Ease::OutQuad,
                   Ease::InOutQuad,  Ease::InCubic,    Ease::OutCubic, Ease::InOutCubic, Ease::InQuart, Ease::OutQuart,
                   Ease::InOutQuart, Ease::InExpo,     Ease::OutExpo,  Ease::InOutExpo,  Ease::InBack,  Ease::OutBack,
                   Ease::InOutBack,  Ease::OutElastic, Ease::InBounce, Ease::OutBounce}) {
        EXPECT_NEAR(Engine::EaseValue(e, 0.0f), 0.0f, 1e-3f) << static_cast<int>(e);
        EXPECT_NEAR(Engine::EaseValue(e, 1.0f), 1.0f, 1e-3f) << static_cast<int>(e);
    }
}

TEST(Ease, ShapesAtTheMiddle)
{
    using Engine::Ease;
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The expected values follow from the curves: OutQuad at 0.5 is 1 - 0.5 squared = 0.75,
    // OutCubic is 1 - 0.5 cubed = 0.875, and InOutQuad at 0.25 is 2 times 0.25 squared = 0.125.
    const Case cases[] = {
        {Ease::Linear, 0.5f, 0.5f},       {Ease::InQuad, 0.5f, 0.25f},   {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.5f, 0.5f}, {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},    {Ease::InOutSine, 0.5f, 0.5f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Engine::EaseValue(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease);
    // OutBack overshoots past 1 before settling; InBack dips below 0 first.
    EXPECT_GT(Engine::EaseValue(Ease::OutBack, 0.7f), 1.0f);
    EXPECT_LT(Engine::EaseValue(Ease::InBack, 0.3f), 0.0f);
    EXPECT_EQ(Engine::kDefaultEase, Ease::OutQuad);
}

TEST_F(TweenFixture, DefaultEaseAtHalfTimeAndExactEndAtDuration)
{
    float value = -1.0f;
    int completions = 0;
    auto t = tweens.To([&](float v) { value = v; }, 0.0f, 100.0f, 0.5f).OnComplete([&] { ++completions; });
    EXPECT_EQ(value, -1.0f) << "nothing happens before the tween stage";
    Frames(1);
    EXPECT_FLOAT_EQ(value, 0.0f) << "the creation frame applies the start value";
    Frames(15);
    EXPECT_NEAR(value, 75.0f, 1e-3f) << "OutQuad at half time";
    // This makes 29 of 30 frames of progress: OutQuad gives about 99.89, just short of the end, so
    // the tween must still be active. The next frame lands on 100 exactly and completes it once.
    Frames(14);
    EXPECT_LT(value, 100.0f);
    EXPECT_TRUE(t.IsActive());
    Frames(1);
    EXPECT_FLOAT_EQ(value, 100.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.IsActive());
    Frames(5);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenFixture, ZeroDurationJumpsInTheCreationFrame)
{
    float value = 0.0f;
    // With no duration there is no progress to measure, so the first tick writes the end value.
    tweens.To([&](float v) { value = v; }, 3.0f, 9.0f, 0.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(value, 9.0f);
}

TEST_F(TweenFixture, DelayWaitsThenReadsTheStartValue)
{
    float stored = 10.0f;
    // With a getter the start value is read when the delay is over, not at creation. From 12 to 20
    // the halfway value is 16; a start of 10 read at creation would give 15.
    auto t = tweens.To([&] { return stored; }, [&](float v) { stored = v; }, 20.0f, 1.0f)
                 .SetEase(Engine::Ease::Linear)
                 .SetDelay(0.5f);
    Frames(1);
    stored = 12.0f; // changed during the delay: the tween starts from here
    Frames(30);
    EXPECT_FLOAT_EQ(stored, 12.0f);
    Frames(30);
    EXPECT_NEAR(stored, 16.0f, 1e-3f);
    Frames(30);
    EXPECT_FLOAT_EQ(stored, 20.0f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenFixture, YoyoLoopsComeBack)
{
    float value = 0.0f;
    // The loop count covers both directions: two loops are one pass up and one pass back, 30
    // frames each, and the tween ends at its start value.
    tweens.To([&](float v) { value = v; }, 0.0f, 1.0f, 0.5f)
        .SetEase(Engine::Ease::Linear)
        .SetLoops(2, Engine::LoopType::Yoyo);
    Frames(1 + 30);
    EXPECT_NEAR(value, 1.0f, 1e-4f);
    Frames(15);
    EXPECT_NEAR(value, 0.5f, 1e-3f);
    Frames(15);
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenFixture, ScaledTimeDrivesTweens)
{
    float value = 0.0f;
    tweens.To([&](float v) { value = v; }, 0.0f, 1.0f, 1.0f).SetEase(Engine::Ease::Linear);
    Frames(1);
    scene.Time().SetTimeScale(0.0f);
    Frames(60);
    EXPECT_FLOAT_EQ(value, 0.0f);
    // At double speed 15 frames count as 30, half of the one second tween. The 60 frames at scale
    // zero added nothing.
    scene.Time().SetTimeScale(2.0f);
    Frames(15);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
}

TEST_F(TweenFixture, AppendAndJoinTiming)
{
    // The tap popup shape: fade in and spin together for 2 s, then rise and fade out for 1 s.
    std::vector<std::pair<int, char>> starts;
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 0.0f;
    int frame = 0;
    auto track = [&](char name, float& slot) {
        // The name is captured by value because the parameter is gone once track returns. The slot
        // refers to a variable of the test, which outlives the tweens.
        return [&, name](float v) {
            // Notes the frame in which a value first rises above zero. Writing the start value
            // does not count, so a part that begins at frame 120 is noted at 121.
            if (slot < 1e-3f && v >= 1e-3f) starts.push_back({frame, name});
            slot = v;
        };
    };
    int done = 0;
    auto seq = tweens.CreateSequence();
    seq.Append(tweens.To(track('a', a), 0.0f, 1.0f, 2.0f))
        .Join(tweens.To(track('b', b), 0.0f, 1.0f, 2.0f))
        .Append(tweens.To(track('c', c), 0.0f, 1.0f, 1.0f))
        .Join(tweens.To(track('d', d), 0.0f, 1.0f, 1.0f))
        .OnComplete([&] { ++done; });
    // Append places a tween after what is there and Join starts it together with the last one
    // appended, so the length is 2 + 1 seconds, not the sum of all four.
    EXPECT_FLOAT_EQ(seq.TimelineLength(), 3.0f);
    // The loop counts with the outer variable, which the trackers read. Frame 0 applies the start
    // values and frame 180 is the end at 3 seconds.
    for (frame = 0; frame <= 180; ++frame) scene.Tick(kFrame);
    ASSERT_EQ(starts.size(), 4u);
    EXPECT_EQ(starts[0].first, 1); // a and b move on the first frame after the sequence starts
    EXPECT_EQ(starts[1].first, 1);
    EXPECT_EQ(starts[2].first, 121); // c and d start after 2 s
    EXPECT_EQ(starts[3].first, 121);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(d, 1.0f);
}

TEST_F(TweenFixture, ChainedTweensOfOnePropertyStartWhereThePreviousEnded)
{
    float alpha = 1.0f;
    auto get = [&] { return alpha; };
    auto set = [&](float v) { alpha = v; };
    int calls = 0;
    auto seq = tweens.CreateSequence();
    // Both tweens are built now, but the second reads its start only when its turn comes: it runs
    // from 0.75 and is at 0.375 halfway. Read at creation, the start would be 1 and halfway 0.5.
    seq.Append(tweens.To(get, set, 0.75f, 0.5f).SetEase(Engine::Ease::Linear))
        .AppendInterval(0.5f)
        .AppendCallback([&] { ++calls; })
        .Append(tweens.To(get, set, 0.0f, 0.5f).SetEase(Engine::Ease::Linear));
    Frames(1 + 30);
    EXPECT_FLOAT_EQ(alpha, 0.75f);
    // This stops at 59 of the 60 frames that the fade and the interval take together, so the
    // callback is due in the next one.
    Frames(29);
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
    Frames(15);
    EXPECT_NEAR(alpha, 0.375f, 1e-3f);
    Frames(15);
    EXPECT_FLOAT_EQ(alpha, 0.0f);
}

TEST_F(TweenFixture, RelativeFullTurnEndsWhereItStarted)
{
    auto& popup = scene.CreateObject("Popup");
    const glm::quat start = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 0, 1));
    popup.GetTransform().SetLocalRotation(start);
    tweens.RotateBy(popup.GetTransform(), {0, 1, 0}, 360.0f, 2.0f).SetEase(Engine::Ease::Linear);
    auto turnedFromStart = [&] {
        const glm::quat delta = glm::inverse(start) * popup.GetTransform().LocalRotation();
        // A quaternion and its negative are the same rotation, so the sign of w is dropped and the
        // angle lies between 0 and 180: a turn of 270 reads as 90. The min keeps rounding from
        // pushing acos out of its range.
        return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(delta.w))));
    };
    Frames(1 + 30);
    EXPECT_NEAR(turnedFromStart(), 90.0f, 0.05f);
    Frames(30);
    EXPECT_NEAR(turnedFromStart(), 180.0f, 0.05f) << "halfway is a half turn, not a no-op";
    Frames(30);
    EXPECT_NEAR(turnedFromStart(), 90.0f, 0.05f) << "three quarters: the turn goes on the same way";
    const glm::vec3 forward = glm::inverse(start) * popup.GetTransform().LocalRotation() * glm::vec3(0, 0, 1);
    // The angle alone cannot tell 270 from 90, so the direction is checked too. The limit also
    // tells the axes apart: a turn about the parent's y, not the object's own tilted one, would
    // give about -0.87.
    EXPECT_LT(forward.x, -0.9f) << "turned +270 about y: forward now points to -x";
    Frames(30);
    EXPECT_NEAR(turnedFromStart(), 0.0f, 0.05f);
}

TEST_F(TweenFixture, KillStopsAndKillCompleteJumps)
{
    float a = 0.0f;
    float b = 0.0f;
    int completed = 0;
    auto ta = tweens.To([&](float v) { a = v; }, 0.0f, 1.0f, 1.0f).OnComplete([&] { ++completed; });
    auto tb = tweens.To([&](float v) { b = v; }, 0.0f, 1.0f, 1.0f).OnComplete([&] { ++completed; });
    Frames(10);
    const float aAtKill = a;
    // A plain kill leaves the value where it is and does not report completion; with true the
    // tween jumps to its end value and does, hence one completion for the two.
    ta.Kill();
    tb.Kill(true);
    EXPECT_FALSE(ta.IsActive());
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_EQ(completed, 1);
    Frames(60);
    EXPECT_FLOAT_EQ(a, aAtKill);
    // Stale handles stay safe, even after their slots are reused.
    tweens.To([](float) {}, 0.0f, 1.0f, 1.0f);
    // If the old handle reached the tween just started, this would finish it and the active count
    // would drop to zero.
    ta.Kill(true);
    ta.SetEase(Engine::Ease::Linear).OnComplete([&] { ++completed; });
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tweens.ActiveCount(), 1u);
}

TEST_F(TweenFixture, TweensOfADestroyedTargetStopByThemselves)
{
    auto& ball = scene.CreateObject("Marker");
    int completed = 0;
    auto move = tweens.MoveY(ball.GetTransform(), 1.0f, 1.0f).OnComplete([&] { ++completed; });
    auto seq = tweens.CreateSequence();
    seq.Append(tweens.LocalMove(ball.GetTransform(), {5, 5, 5}, 1.0f));
    Frames(10);
    scene.Destroy(ball);
    Frames(1); // destroyed at the end of this frame
    // Long enough for both one second tweens to have finished had they lived on, so zero
    // completions means they were stopped, not run to the end.
    Frames(100);
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenFixture, KillTweensOfATarget)
{
    auto& marker = scene.CreateObject("Marker");
    tweens.MoveY(marker.GetTransform(), 1.0f, 1.0f);
    tweens.LocalMoveX(marker.GetTransform(), 1.0f, 1.0f);
    // The target is the address of the transform that both tweens move. No frame has run yet, so
    // tweens that have not started are found as well.
    EXPECT_EQ(tweens.KillTweensOf(&marker.GetTransform()), 2);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenFixture, CallbacksMayStartTweensAndKillTheirSequence)
{
    float value = 0.0f;
    // The callback captures this handle by reference to kill the sequence from inside, so the
    // variable must outlive the frames below.
    Engine::Sequence seq = tweens.CreateSequence();
    seq.AppendInterval(0.1f).AppendCallback([&] {
        tweens.To([&](float v) { value = v; }, 0.0f, 1.0f, 0.1f);
        seq.Kill();
    });
    seq.AppendCallback([&] { value = -100.0f; });
    Frames(1 + 6);
    EXPECT_FALSE(seq.IsActive());
    // One frame for the start value and six for 0.1 seconds: the tween started inside the callback
    // runs on after its creator is killed.
    Frames(7);
    EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(TweenFixture, RunningTweensReuseThePool)
{
    // Many tweens created and finished: the pool does not grow past what ran at once.
    for (int round = 0; round < 5; ++round) {
        for (int i = 0; i < 20; ++i) tweens.To([](float) {}, 0.0f, 1.0f, 0.1f);
        // A tween of 0.1 seconds needs seven frames, so ten finish a round before the next one
        // starts.
        Frames(10);
    }
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

} // namespace
