/*
 * Plays short made-up clips through AudioSource components in a scene whose AudioSystem runs in
 * Null mode, so that time passes through scene.Tick alone. Each test sets a clip, plays or stops
 * the source, ticks the scene forward and then asks two places for the outcome: the source for its
 * present state, and the system's event record for what was asked of it and when. The last test
 * leaves the system out and finds that the source still times its clip.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"

namespace {

using Engine::AudioClip;
using Engine::AudioEvent;
using Engine::AudioSource;
using Engine::AudioSystem;

// 1/64 s is exact in binary, so clip ends land on a known frame.
constexpr float kFrame = 1.0f / 64.0f;

// Builds a mono clip from a length in seconds, rounded to whole sample frames. The constant level
// of 0.25 has no meaning to the tests; the length and the name are what they look at.
std::shared_ptr<const AudioClip> Clip(const std::string& name, double seconds)
{
    const auto frames = static_cast<std::size_t>(std::llround(seconds * AudioClip::kSampleRate));
    return AudioClip::Create(name, 1, std::vector<float>(frames, 0.25f));
}

// Shared set-up: a scene, its silent audio system and one source. The member order matters,
// because the initialisers of audio and source call into scene, which therefore has to be declared
// first.
class NullAudio : public ::testing::Test {
protected:
    // Ticks in whole frames of 1/64 s, rounding to the nearest: Run(0.5) is 32 ticks. Lengths that
    // are multiples of kFrame advance the clock exactly.
    void Run(double seconds)
    {
        const auto frames = static_cast<int>(std::llround(seconds / kFrame));
        for (int i = 0; i < frames; ++i) scene.Tick(kFrame);
    }
    AudioSource& NewSource(const std::string& name) { return scene.CreateObject(name).AddComponent<AudioSource>(); }

    Engine::Scene scene;
    AudioSystem& audio = scene.AddSystem<AudioSystem>(AudioSystem::Mode::Null);
    AudioSource& source = NewSource("BounceEffectSource");
};

TEST_F(NullAudio, IsPlayingFollowsTheClipLengthOnTheUnscaledClock)
{
    source.SetClip(Clip("Cheer", 3.0));
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    Run(2.0);
    scene.Time().SetTimeScale(0.0f); // a paused game does not hold a sound
    Run(0.984375);                   // 63 frames: 2.984 s since the play
    EXPECT_TRUE(source.IsPlaying());
    // The 192nd frame since the play is exactly 3.0 s, and a clip counts as over on the frame its
    // length is reached, not one later.
    Run(kFrame);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_DOUBLE_EQ(scene.Time().Time(), 2.0); // scaled time stopped, the cheer ended anyway
}

TEST_F(NullAudio, ASecondPlayRestartsTheClip)
{
    source.SetClip(Clip("GrassHit", 1.0));
    source.Play();
    Run(0.75);
    source.Play();
    EXPECT_DOUBLE_EQ(source.PlaybackTime(), 0.0);
    Run(0.75); // 1.5 s after the first play, 0.75 s after the second
    EXPECT_TRUE(source.IsPlaying());
    // Now 1.0 s after the second play, the full length of the clip.
    Run(0.25);
    EXPECT_FALSE(source.IsPlaying());

    ASSERT_EQ(audio.Events().size(), 2u);
    EXPECT_FALSE(audio.Events()[0].wasPlaying);
    EXPECT_TRUE(audio.Events()[1].wasPlaying); // the second play cut the first off
    EXPECT_EQ(audio.CountPlays("GrassHit"), 2);
}

TEST_F(NullAudio, StopSilencesAtOnceAndIsRecorded)
{
    source.SetClip(Clip("Cheer", 3.0));
    source.Play();
    Run(0.5);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_DOUBLE_EQ(source.PlaybackTime(), 0.0);
    source.Stop(); // stopping a silent source is recorded too, as not playing

    ASSERT_EQ(audio.Events().size(), 3u);
    const AudioEvent& stop = audio.Events()[1];
    EXPECT_EQ(stop.kind, AudioEvent::Kind::Stop);
    EXPECT_EQ(stop.source, "BounceEffectSource");
    EXPECT_EQ(stop.clip, "Cheer");
    EXPECT_TRUE(stop.wasPlaying);
    // 0.5 s at 64 frames a second.
    EXPECT_EQ(stop.frame, 32);
    EXPECT_DOUBLE_EQ(stop.time, 0.5);
    EXPECT_FALSE(audio.Events()[2].wasPlaying);
}

TEST_F(NullAudio, ALoopingSourcePlaysUntilStopped)
{
    source.SetClip(Clip("BGMusic", 2.0));
    source.SetLoop(true);
    source.Play();
    Run(20.5);
    EXPECT_TRUE(source.IsPlaying());
    // Ten full rounds of the 2 s clip make 20 s, so the position within the current round is 0.5
    // s.
    EXPECT_NEAR(source.PlaybackTime(), 0.5, 1e-9);
    EXPECT_TRUE(audio.LastPlay("BGMusic")->loop);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
}

// The loop flag takes effect when Play is called. Setting it on a sound already running leaves
// that one to end at its own length.
TEST_F(NullAudio, LoopingAppliesFromTheNextPlay)
{
    source.SetClip(Clip("Kick", 1.0));
    source.Play();
    source.SetLoop(true);
    Run(1.0);
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    Run(5.0);
    EXPECT_TRUE(source.IsPlaying());
}

// A component that plays its sound 2.4 s of scaled time after its first frame, the way the kick
// follows the tap.
class DelayedKick : public Engine::Component {
public:
    explicit DelayedKick(AudioSource& source) : source_(source) {}
    void OnStart() override
    {
        // Taken here and not in the test, since the wait is counted from the component's start.
        startedAt = GetScene().Time().Time();
        StartRoutine(KickLater());
    }
    double startedAt = 0.0;

private:
    Engine::Routine KickLater()
    {
        co_await Engine::Wait::Seconds(2.4f);
        source_.Play();
    }
    AudioSource& source_;
};

TEST_F(NullAudio, RecordsTheFrameAndTimeOfAPlay)
{
    source.SetClip(Clip("Kick", 0.4));
    auto& kicker = scene.CreateObject("Kicker").AddComponent<DelayedKick>(source);
    // Unlike kFrame, 1/60 s is not exact in binary, hence the 1e-6 of slack in the time checks
    // below.
    const float frame = 1.0f / 60.0f;
    // Stops on the tick that recorded the play, so the scene's clock still shows that frame
    // afterwards. The cap of 300 frames (5 s) ends the loop if the kick never comes, and the null
    // check below then fails.
    for (int i = 0; i < 300 && audio.CountPlays("Kick") == 0; ++i) {
        scene.Tick(frame);
        if (scene.Time().Time() < kicker.startedAt + 2.4 - 1e-6) {
            EXPECT_EQ(audio.CountPlays("Kick"), 0);
        }
    }
    const AudioEvent* kick = audio.LastPlay("Kick");
    ASSERT_NE(kick, nullptr);
    EXPECT_EQ(kick->frame, scene.Time().FrameCount()); // on the frame the wait ended, not later
    EXPECT_DOUBLE_EQ(kick->time, scene.Time().Time());
    EXPECT_GE(kick->time, kicker.startedAt + 2.4 - 1e-6);
    // The wait can end at most one frame late, as it is looked at once a tick.
    EXPECT_LT(kick->time, kicker.startedAt + 2.4 + frame);
    EXPECT_EQ(kick->source, "BounceEffectSource");
}

TEST_F(NullAudio, ASourceThatIsSwitchedOffStopsAndCannotPlay)
{
    Engine::LogCapture log;
    source.SetClip(Clip("Cheer", 3.0));
    source.Play();
    source.Object().SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    // Nobody called Stop: switching the object off records one by itself.
    EXPECT_EQ(audio.Events().back().kind, AudioEvent::Kind::Stop);
    EXPECT_TRUE(audio.Events().back().wasPlaying);

    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(
        log.Contains(Engine::LogLevel::Warning, "Audio source BounceEffectSource is disabled and cannot play Cheer"));

    source.Object().SetActive(true);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    // Disabling the component alone, with its object still active, silences it as well.
    source.SetEnabled(false);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(NullAudio, PlayWithoutAClipWarnsAndPlaysNothing)
{
    Engine::LogCapture log;
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(audio.CountPlays(""), 0);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Audio source BounceEffectSource has no clip to play"));
}

TEST_F(NullAudio, ANewClipStartsAtTheNextPlay)
{
    source.SetClip(Clip("Kick", 0.5));
    source.Play();
    source.SetClip(Clip("Cheer", 3.0));
    // This is the length of the kick. Had the new clip taken over at once, 2.5 s of cheer would
    // still be left.
    Run(0.5);
    EXPECT_FALSE(source.IsPlaying()); // the kick has ended; the cheer was never started
    source.Play();
    EXPECT_EQ(audio.LastPlay("Cheer")->source, "BounceEffectSource");
    Run(2.5);
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(NullAudio, VolumeIsKeptBetweenSilentAndFull)
{
    struct Case {
        float set;
        float kept;
    };
    // Values outside 0 to 1 are clamped to the nearer end, and NaN becomes silence.
    for (const Case c :
         {Case{0.4f, 0.4f}, Case{1.7f, 1.0f}, Case{-0.2f, 0.0f}, Case{std::numeric_limits<float>::quiet_NaN(), 0.0f}}) {
        source.SetVolume(c.set);
        EXPECT_FLOAT_EQ(source.Volume(), c.kept) << c.set;
    }
    source.SetClip(Clip("Kick", 0.4));
    source.SetVolume(0.6f);
    source.Play();
    EXPECT_FLOAT_EQ(audio.LastPlay("Kick")->volume, 0.6f);
}

TEST_F(NullAudio, TheRecordStaysBounded)
{
    source.SetClip(Clip("GrassHit", 0.4));
    // Ten plays more than the record may hold. Trimming may drop several events in one go, but
    // more than half the maximum has to remain.
    for (std::size_t i = 0; i < AudioSystem::kMaximumEvents + 10; ++i) source.Play();
    EXPECT_LE(audio.Events().size(), AudioSystem::kMaximumEvents);
    EXPECT_GT(audio.Events().size(), AudioSystem::kMaximumEvents / 2);
    audio.ClearEvents();
    EXPECT_TRUE(audio.Events().empty());
}

TEST_F(NullAudio, RecordingCanBeSwitchedOff)
{
    // Switches off the record alone; the source plays and keeps time as before.
    audio.SetRecording(false);
    source.SetClip(Clip("Kick", 0.4));
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_TRUE(audio.Events().empty());
}

TEST_F(NullAudio, SourcesPlayIndependently)
{
    AudioSource& music = NewSource("BGSource");
    music.SetClip(Clip("BGMusic", 2.0));
    music.SetLoop(true);
    source.SetClip(Clip("Kick", 0.4));
    music.Play();
    source.Play();
    source.Stop();
    EXPECT_TRUE(music.IsPlaying());
    scene.Destroy(source.Object());
    Run(kFrame);
    EXPECT_TRUE(music.IsPlaying());
}

TEST_F(NullAudio, DescribeReportsTheSourceState)
{
    source.SetClip(Clip("Cheer", 3.0));
    source.SetVolume(0.5f);
    source.Play();
    nlohmann::json out;
    source.Describe(out);
    EXPECT_EQ(out["clip"], "Cheer");
    EXPECT_EQ(out["playing"], true);
    EXPECT_EQ(out["loop"], false);
    // 0.5 is exact in binary, so the float compares equal to the number held by the JSON value.
    EXPECT_EQ(out["volume"], 0.5f);
    EXPECT_EQ(source.TypeName(), "AudioSource");
}

TEST(AudioSourceWithoutSystem, KeepsItsStateAndPlaysNothing)
{
    Engine::Scene scene;
    auto& source = scene.CreateObject("Speaker").AddComponent<AudioSource>();
    source.SetClip(Clip("Kick", 0.5));
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    // 32 frames are 0.5 s, the length of the clip: the source ends on time with no audio system in
    // the scene.
    for (int i = 0; i < 32; ++i) scene.Tick(kFrame);
    EXPECT_FALSE(source.IsPlaying());
}

} // namespace
