/*
 * Checks the game's four rendered sounds by measuring their samples, and the tuning that shapes
 * them by reading JSON and watching the log. The sound tests mostly draw on one set of clips,
 * rendered on first use, and compare loudness over stretches of time, steps between samples, or
 * whole sample arrays. Tests that need another tempo, block size or seed render their own clip
 * from a changed tuning. The tuning tests open a log capture before loading, then check both the
 * value that came out and the warning it left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/audio/CheerSound.h"
#include "content/audio/GameSounds.h"
#include "content/audio/MusicLoop.h"
#include "engine/audio/SynthBus.h"
#include "engine/core/LogCapture.h"

namespace {

using Content::GameSounds;
using Content::GameSoundsTuning;
using Engine::AudioClip;

// Rendering all four takes a moment; the tests share one set.
const GameSounds::Clips& Sounds()
{
    // A function-local static is built on the first call, so any test can run alone or in any
    // order, and the returned reference stays good for the rest of the run.
    static const GameSounds::Clips clips = GameSounds::Create();
    return clips;
}

// Root mean square over all channels between two times in seconds. Both ends are clamped to the
// clip's length, and the sum is divided by frames times channels, so mono and stereo read on one
// scale: mono samples 0.3 and 0.4 give sqrt(0.25 / 2), about 0.354.
double Rms(const AudioClip& clip, double from, double to)
{
    const std::size_t a = std::min(clip.FrameCount(), Engine::SynthBus::FramesFor(from));
    const std::size_t b = std::min(clip.FrameCount(), Engine::SynthBus::FramesFor(to));
    double sum = 0.0;
    for (std::size_t f = a; f < b; ++f)
        for (int c = 0; c < clip.Channels(); ++c) sum += clip.Sample(f, c) * clip.Sample(f, c);
    // An empty or reversed range gives 0, which avoids dividing by zero and keeps the unsigned b -
    // a from wrapping.
    return b > a ? std::sqrt(sum / static_cast<double>((b - a) * static_cast<std::size_t>(clip.Channels()))) : 0.0;
}

TEST(GameSounds, FourClipsOfTheRightShape)
{
    struct Case {
        std::shared_ptr<const AudioClip> clip;
        const char* name;
        int channels;
        double length;
        float peakDb;
    };
    const GameSoundsTuning tuning;
    const std::vector<Case> cases{
        {Sounds().music, "BGMusic", 2, 60.0, tuning.music.peakDb},
        {Sounds().kick, "Kick", 1, 0.4, tuning.kick.peakDb},
        {Sounds().grassHit, "GrassHit", 1, 0.45, tuning.grassHit.peakDb},
        {Sounds().cheer, "Cheer", 2, 3.2, tuning.cheer.peakDb},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // ASSERT leaves the test on a null clip, because the checks below dereference it.
        ASSERT_NE(c.clip, nullptr);
        EXPECT_EQ(c.clip->Name(), c.name);
        EXPECT_EQ(c.clip->Channels(), c.channels);
        EXPECT_NEAR(c.clip->Length(), c.length, 1e-4);
        // Loud enough to hear, peaking where it was asked to, nowhere near full scale.
        EXPECT_GT(c.clip->Rms(), 0.05f);
        EXPECT_NEAR(c.clip->Peak(), Engine::SynthBus::GainOfDb(c.peakDb), 1e-3f);
        EXPECT_LT(c.clip->Peak(), 0.95f);
    }
}

TEST(GameSounds, TheMusicLoopsWithoutASeam)
{
    const AudioClip& music = *Sounds().music;
    const auto n = static_cast<long>(music.FrameCount());
    // Wraps a frame number into the loop. In C++ the remainder of a negative number is negative,
    // so n is added before the second remainder: frame -1 becomes n - 1, the last sample.
    auto at = [&](long frame, int side) { return music.Sample(static_cast<std::size_t>((frame % n + n) % n), side); };
    for (int side = 0; side < 2; ++side) {
        // A click is a step that stands out from the steps around it. Played round, the step from
        // the last sample to the first is no bigger than its neighbours'.
        float beside = 0.0f;
        // Step k runs from frame k to k + 1, so k = -1 is the join itself and is left out. That
        // leaves eight steps before it and eight after.
        for (long k = -9; k < 8; ++k)
            if (k != -1) beside = std::max(beside, std::abs(at(k + 1, side) - at(k, side)));
        const float seam = std::abs(at(0, side) - at(-1, side));
        EXPECT_LE(seam, 1.5f * beside) << "side " << side;
    }
    // And the music carries on across the join: as loud just before it as just after.
    const double end = Rms(music, music.Length() - 0.25, music.Length());
    const double start = Rms(music, 0.0, 0.25);
    EXPECT_NEAR(end / start, 1.0, 0.5);
}

// The music is mixed a block at a time and each block kept in 16-bit steps of its own size until
// the loop's peak is known; where the blocks fall (through notes, echoes, the reverb's half-rate
// pairs, the ducking and the folded tail) moves no sample by more than one 16-bit step from the
// whole loop mixed at once. A fast tempo keeps it short.
TEST(GameSounds, TheMusicMixedInBlocksIsTheWholeLoopMixedAtOnce)
{
    GameSoundsTuning::Music fast;
    fast.tempo = 512.0;
    // A block of 2^30 frames is longer than the loop, so the whole loop is mixed in one go as the
    // reference.
    const auto whole = Content::MusicLoop::Render(fast, std::size_t{1} << 30);
    // Setting the field directly skips the range check that FromJson makes, and this confirms that
    // Render used tempo 512 as given.
    ASSERT_NEAR(whole->Length(), Content::MusicLoop::LoopSeconds(512.0), 1e-4);
    for (std::size_t block : {std::size_t{1000}, Content::MusicLoop::kBlockFrames}) {
        const auto inBlocks = Content::MusicLoop::Render(fast, block);
        const auto a = whole->Pcm16();
        const auto b = inBlocks->Pcm16();
        ASSERT_EQ(a.size(), b.size()) << block;
        int worst = 0;
        for (std::size_t i = 0; i < a.size(); ++i) worst = std::max(worst, std::abs(int{a[i]} - int{b[i]}));
        EXPECT_LE(worst, 1) << "blocks of " << block;
        // The peak must match exactly, though single samples may differ by one step.
        EXPECT_EQ(inBlocks->Peak(), whole->Peak()) << "blocks of " << block;
    }
}

TEST(GameSounds, TheMusicIsStereoAndMoves)
{
    const AudioClip& music = *Sounds().music;
    double difference = 0.0;
    for (std::size_t f = 0; f < music.FrameCount(); ++f)
        difference += std::abs(music.Sample(f, 0) - music.Sample(f, 1));
    EXPECT_GT(difference / static_cast<double>(music.FrameCount()), 0.005);
    // Every bar carries sound: no dead patch in the loop.
    const double bar = music.Length() / Content::MusicLoop::kBars;
    for (int b = 0; b < Content::MusicLoop::kBars; ++b) EXPECT_GT(Rms(music, b * bar, (b + 1) * bar), 0.05) << b;
}

// The loop is an arrangement, not one phrase repeated: each section sounds unlike the one before,
// and the breakdown (no kick drum) is the quietest of them.
TEST(GameSounds, TheMusicIsArrangedInSections)
{
    const AudioClip& music = *Sounds().music;
    const double section = music.Length() / Content::MusicLoop::kSections;
    // Rounded down to whole frames, so the sections laid end to end don't run past the clip.
    const std::size_t frames = static_cast<std::size_t>(section * music.SampleRate());
    std::vector<double> loudness;
    for (int s = 0; s < Content::MusicLoop::kSections; ++s) {
        loudness.push_back(Rms(music, s * section, (s + 1) * section));
        if (s == 0) continue;
        double apart = 0.0;
        // Each frame is compared with the one at the same place in the section before; an exact
        // repeat would average 0.
        const std::size_t from = static_cast<std::size_t>(s) * frames;
        for (std::size_t f = 0; f < frames; ++f)
            apart += std::abs(music.Sample(from + f, 0) - music.Sample(from - frames + f, 0));
        EXPECT_GT(apart / static_cast<double>(frames), 0.01) << "section " << s << " repeats the one before";
    }
    // Sections count from 0, so the quietest must be the third.
    EXPECT_EQ(std::min_element(loudness.begin(), loudness.end()) - loudness.begin(), 2);
}

TEST(GameSounds, EffectsStrikeAtOnceAndDieAway)
{
    for (const auto& clip : {Sounds().kick, Sounds().grassHit}) {
        SCOPED_TRACE(clip->Name());
        // Eight times the level is about 18 dB. For the grass hit of 0.45 s, the tail measured is
        // 0.30 to 0.45 s.
        EXPECT_GT(Rms(*clip, 0.0, 0.1), 8.0 * Rms(*clip, clip->Length() - 0.15, clip->Length()));
        EXPECT_EQ(clip->Sample(clip->FrameCount() - 1, 0), 0.0f); // no click at the end
    }
}

TEST(GameSounds, TheCheerSwellsAndFades)
{
    const AudioClip& cheer = *Sounds().cheer;
    const double full = Rms(cheer, 0.5, 1.0);
    EXPECT_LT(Rms(cheer, 0.0, 0.05), full / 3.0);
    EXPECT_LT(Rms(cheer, 2.9, 3.2), full / 10.0);
    EXPECT_EQ(cheer.Sample(cheer.FrameCount() - 1, 0), 0.0f);
    EXPECT_EQ(cheer.Sample(0, 1), 0.0f);
}

TEST(GameSounds, TheSameTuningGivesTheSameSounds)
{
    // This set comes through StartCreating, with get() waiting for the result, so that route is
    // held to the same samples as Create.
    const GameSounds::Clips again = GameSounds::StartCreating(GameSoundsTuning{}).get();
    for (const auto& [a, b] : {std::pair{again.music, Sounds().music}, std::pair{again.kick, Sounds().kick},
                               std::pair{again.grassHit, Sounds().grassHit}, std::pair{again.cheer, Sounds().cheer}}) {
        SCOPED_TRACE(a->Name());
        EXPECT_TRUE(std::equal(a->Pcm16().begin(), a->Pcm16().end(), b->Pcm16().begin(), b->Pcm16().end()));
    }
    GameSoundsTuning other;
    // Only the seed changes, so a difference in the samples must come from it.
    other.cheer.seed = 12;
    const auto otherCrowd = Content::CheerSound::Render(other.cheer);
    EXPECT_FALSE(std::equal(otherCrowd->Pcm16().begin(), otherCrowd->Pcm16().end(), Sounds().cheer->Pcm16().begin()));
}

TEST(GameSounds, TheTempoSetsTheLoopLength)
{
    GameSoundsTuning::Music slower;
    slower.tempo = 120.0;
    // The loop has a fixed number of beats: 64 s at 120 a minute is 128 beats, which take 60 s at
    // the default tempo of 128.
    EXPECT_DOUBLE_EQ(Content::MusicLoop::LoopSeconds(120.0), 64.0);
    EXPECT_NEAR(Content::MusicLoop::Render(slower)->Length(), 64.0, 1e-4);
}

TEST(GameSoundsTuning, TheShippedFileReadsCleanly)
{
    Engine::LogCapture log;
    const GameSoundsTuning t =
        GameSoundsTuning::Load(std::filesystem::path(KICK_CONTENT_DIR) / GameSoundsTuning::kFileName);
    // The built-in tempo is 128 too, so the value below can't show that the file was read. The
    // empty log does, since an unreadable file leaves a warning.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_DOUBLE_EQ(t.music.tempo, 128.0);
}

TEST(GameSoundsTuning, BadValuesAreLoggedAndTamed)
{
    struct Case {
        const char* json;
        const char* warning; // nullptr: none
        double (*read)(const GameSoundsTuning&);
        double expected;
    };
    // A number out of range moves to the nearest limit (400 becomes 160), a value of the wrong
    // type keeps the default, and an unknown key is ignored without a warning.
    const std::vector<Case> cases{
        {R"({"music": {"tempo": 140}})", nullptr, [](const GameSoundsTuning& t) { return t.music.tempo; }, 140.0},
        {R"({"music": {"tempo": 400}})", "Sound tuning music.tempo = 400.000000 is out of range; using 160.000000",
         [](const GameSoundsTuning& t) { return t.music.tempo; }, 160.0},
        {R"({"music": {"tempo": "fast"}})", "Sound tuning music.tempo is not a number",
         [](const GameSoundsTuning& t) { return t.music.tempo; }, 128.0},
        {R"({"kick": {"peakDb": 3}})", "Sound tuning kick.peakDb",
         [](const GameSoundsTuning& t) { return static_cast<double>(t.kick.peakDb); }, -0.1f},
        {R"({"cheer": {"voices": 5000}})", "Sound tuning cheer.voices",
         [](const GameSoundsTuning& t) { return static_cast<double>(t.cheer.voices); }, 96.0},
        {R"({"cheer": []})", "Sound tuning \"cheer\" is not an object",
         [](const GameSoundsTuning& t) { return static_cast<double>(t.cheer.voices); }, 36.0},
        {R"([1, 2])", "Sound tuning is not a JSON object", [](const GameSoundsTuning& t) { return t.music.tempo; },
         128.0},
        {R"({"grassHit": {"unknown": 1}})", nullptr,
         [](const GameSoundsTuning& t) { return static_cast<double>(t.grassHit.length); }, 0.45f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // A new capture for each case keeps one case's warnings out of the next.
        Engine::LogCapture log;
        const GameSoundsTuning t = GameSoundsTuning::FromJson(nlohmann::json::parse(c.json));
        EXPECT_NEAR(c.read(t), c.expected, 1e-6);
        if (c.warning)
            EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, c.warning));
        else
            EXPECT_TRUE(log.Lines().empty());
    }
}

TEST(GameSoundsTuning, AMissingOrBrokenFileKeepsTheBuiltInSounds)
{
    const auto broken = std::filesystem::temp_directory_path() / "kick_broken_sounds.json";
    // The temporary stream closes at the end of this statement, so the cut-off JSON is on disk
    // before Load opens it.
    std::ofstream(broken) << "{ \"music\": { \"tempo\": ";
    struct Case {
        std::filesystem::path file;
        const char* warning;
    };
    for (const Case& c : {Case{"no/such/sounds.json", "could not be read; using the built-in sounds"},
                          Case{broken, "is not valid JSON; using the built-in sounds"}}) {
        Engine::LogCapture log;
        const GameSoundsTuning t = GameSoundsTuning::Load(c.file);
        EXPECT_DOUBLE_EQ(t.music.tempo, 128.0);
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, c.warning)) << c.file;
    }
    // The checks above are EXPECTs, so a failed one still reaches this clean-up.
    std::filesystem::remove(broken);
}

} // namespace
