/*
 * Checks the sound synthesis parts by measuring the samples they produce, first each generator and
 * shaper alone, then together on a SynthBus. Oscillators, noise, envelopes and filters are stepped
 * one sample at a time and judged by crossings, levels and energy. The bus tests mix voices, fold
 * a ringing tail back into a loop and turn the result into clips. The last tests compare
 * block-by-block work with the same work done in one go: SynthLoopMaster may differ by one 16-bit
 * step, SynthReverb not at all.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>
#include <vector>

#include "engine/audio/SynthBus.h"
#include "engine/audio/SynthEnvelope.h"
#include "engine/audio/SynthFilter.h"
#include "engine/audio/SynthLoopMaster.h"
#include "engine/audio/SynthNoise.h"
#include "engine/audio/SynthOscillator.h"
#include "engine/audio/SynthPitch.h"
#include "engine/audio/SynthReverb.h"

namespace {

using Engine::SynthBus;
using Engine::SynthEnvelope;
using Engine::SynthFilter;
using Engine::SynthNoise;
using Engine::SynthOscillator;

// Also serves as a frame count: kRate calls make one second of sound.
constexpr int kRate = 44100;

TEST(SynthOscillator, EveryWaveHasItsPitchAndStaysInRange)
{
    for (auto wave : {SynthOscillator::Wave::Sine, SynthOscillator::Wave::Triangle, SynthOscillator::Wave::Saw,
                      SynthOscillator::Wave::Square}) {
        SCOPED_TRACE(static_cast<int>(wave));
        SynthOscillator osc(wave, 0.1);
        int rising = 0;
        float last = osc.Next(441.0);
        float peak = std::abs(last);
        double sum = 0.0;
        for (int i = 1; i < kRate; ++i) {
            const float s = osc.Next(441.0);
            // Counts upward passes through zero. One second at 441 Hz has 441 of them; one more or
            // less depends on where in its period the wave starts.
            if (last < 0.0f && s >= 0.0f) ++rising;
            peak = std::max(peak, std::abs(s));
            sum += s;
            last = s;
        }
        EXPECT_NEAR(rising, 441, 1);
        EXPECT_LE(peak, 1.01f);
        EXPECT_GT(peak, 0.9f);
        EXPECT_NEAR(sum / kRate, 0.0, 0.01); // no offset
    }
}

TEST(SynthOscillator, TableSineMatchesTheRealOne)
{
    // Covers two periods either side of zero, so negative phases and those beyond one period have
    // to wrap correctly too.
    for (double phase = -2.0; phase < 2.0; phase += 0.0137)
        EXPECT_NEAR(SynthOscillator::Sine(phase), std::sin(2.0 * std::numbers::pi * phase), 1e-5);
}

TEST(SynthPitch, EqualTemperament)
{
    EXPECT_DOUBLE_EQ(Engine::SynthPitch::NoteHz(69), 440.0);
    // Note 60 lies nine semitones under 69: 440 / 2^(9/12) = 261.6256 Hz.
    EXPECT_NEAR(Engine::SynthPitch::NoteHz(60), 261.6256, 1e-3);
    EXPECT_DOUBLE_EQ(Engine::SynthPitch::Ratio(12), 2.0);
}

TEST(SynthEnvelope, RisesDecaysToSustainAndReleases)
{
    // Attack 10 ms, decay 100 ms, sustain level 0.5, release 200 ms. With the gate at 0.5 s the
    // nominal length is 0.5 + 0.2 = 0.7 s.
    SynthEnvelope env(0.01f, 0.1f, 0.5f, 0.2f);
    env.SetGate(0.5);
    std::vector<float> levels;
    while (!env.Finished() && levels.size() < 10 * kRate) levels.push_back(env.Next());
    EXPECT_FLOAT_EQ(levels[440], 1.0f);                         // top of the attack after 10 ms
    // The attack takes 441 frames and the decay 4410. By then the distance of 0.5 between peak and
    // sustain has shrunk to a thousandth.
    EXPECT_NEAR(levels[441 + 4410], 0.5f + 0.5f * 1e-3f, 1e-3); // 60 dB of the way to the sustain
    EXPECT_NEAR(levels[kRate / 2 - 1], 0.5f, 1e-3f);            // held
    EXPECT_NEAR(levels[kRate / 2 + 8820], 0.5e-3f, 1e-4f);      // 60 dB down after the release time
    EXPECT_NEAR(env.Length(), 0.7, 1e-6);
    EXPECT_LT(levels.size(), static_cast<std::size_t>(0.5 * kRate + 0.3 * kRate)); // finished soon after
}

// No gate is set here: attack and decay alone make up the length, 0.002 + 0.3 s. The frame limit
// keeps an envelope that never finishes from hanging the test.
TEST(SynthEnvelope, AStruckSoundEndsByItself)
{
    SynthEnvelope env = SynthEnvelope::Percussive(0.002f, 0.3f);
    int n = 0;
    while (!env.Finished() && n < kRate) {
        env.Next();
        ++n;
    }
    EXPECT_LT(n, kRate / 2);
    EXPECT_NEAR(env.Length(), 0.302, 1e-3);
}

// Measures a filter's gain at one frequency as the ratio of output to input energy, in dB, over a
// sine of half a second. The first tenth of a second is left out. The filter is taken by value, so
// the caller's copy keeps its state.
double GainDb(SynthFilter filter, double frequency)
{
    SynthOscillator tone(SynthOscillator::Wave::Sine);
    double in = 0.0;
    double out = 0.0;
    for (int i = 0; i < kRate / 2; ++i) {
        const float x = tone.Next(frequency);
        const float y = filter.Process(x);
        if (i > kRate / 10) { // past the filter's settling
            in += x * x;
            out += y * y;
        }
    }
    return 10.0 * std::log10(out / in);
}

TEST(SynthFilter, PassesAndStopsTheRightBands)
{
    struct Case {
        SynthFilter::Type type;
        double tone;
        double atLeastDb;
        double atMostDb;
    };
    // Most of the rejected tones lie ten times above or below the cutoff of 500 Hz. The limits fit
    // slopes of about 40 dB a decade for the low and high pass and 20 for the band pass, with a
    // little room. The -200 is just a floor for tones that should be stopped.
    const std::vector<Case> cases{
        {SynthFilter::Type::LowPass, 100.0, -0.5, 0.5},
        {SynthFilter::Type::LowPass, 5000.0, -200.0, -35.0},
        {SynthFilter::Type::HighPass, 5000.0, -0.5, 0.5},
        {SynthFilter::Type::HighPass, 50.0, -200.0, -35.0},
        // The band pass peaks at its Q (here 0.707, -3 dB).
        {SynthFilter::Type::BandPass, 500.0, -3.5, -2.5},
        {SynthFilter::Type::BandPass, 5000.0, -200.0, -18.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tone);
        const double db = GainDb(SynthFilter(c.type, 500.0f, 0.707f), c.tone);
        EXPECT_GE(db, c.atLeastDb);
        EXPECT_LE(db, c.atMostDb);
    }
}

TEST(SynthFilter, StaysStableWhenSweptFast)
{
    SynthFilter filter(SynthFilter::Type::LowPass, 1000.0f, 8.0f);
    SynthNoise noise(3);
    float peak = 0.0f;
    for (int i = 0; i < kRate; ++i) {
        // Jumps between 60 Hz and 19 kHz every 16 samples: 60 at sample 0, 19000 at 16, 60 again
        // at 32. The filter's stored state has to survive each jump without growing, at a high
        // resonance of 8.
        if (i % 16 == 0) filter.SetCutoff(i % 32 == 0 ? 60.0f : 19000.0f);
        peak = std::max(peak, std::abs(filter.Process(noise.White())));
    }
    EXPECT_TRUE(std::isfinite(peak));
    EXPECT_LT(peak, 50.0f);
}

TEST(SynthNoise, SeededAndEven)
{
    SynthNoise a(7);
    SynthNoise b(7);
    SynthNoise c(8);
    int same = 0;
    double sum = 0.0;
    float low = 1.0f;
    float high = -1.0f;
    for (int i = 0; i < kRate; ++i) {
        const float x = a.White();
        // a and b share a seed and are drawn in step, so they must agree bit for bit. c has
        // another seed and may match only by chance.
        EXPECT_EQ(x, b.White());
        if (x == c.White()) ++same;
        sum += x;
        low = std::min(low, x);
        high = std::max(high, x);
    }
    EXPECT_LT(same, 5);
    EXPECT_NEAR(sum / kRate, 0.0, 0.02);
    EXPECT_GE(low, -1.0f);
    EXPECT_LT(high, 1.0f);
    for (int i = 0; i < 1000; ++i) {
        const int r = a.Range(3, 7);
        EXPECT_GE(r, 3);
        // Range leaves out its upper end, as White does, while Uniform is allowed to reach it.
        EXPECT_LT(r, 7);
        const float u = a.Uniform(-2.0f, -1.0f);
        EXPECT_GE(u, -2.0f);
        EXPECT_LE(u, -1.0f);
    }
}

TEST(SynthBus, PanningKeepsThePower)
{
    for (float pan : {-1.0f, -0.3f, 0.0f, 0.5f, 1.0f}) {
        const SynthBus::Gains g = SynthBus::Pan(pan, 0.5f);
        // The squares of both gains add up to the square of the overall gain, here 0.5 * 0.5 =
        // 0.25, wherever the voice is placed.
        EXPECT_NEAR(g.left * g.left + g.right * g.right, 0.25f, 1e-6f) << pan;
    }
    EXPECT_NEAR(SynthBus::Pan(-1.0f).right, 0.0f, 1e-6f);
    EXPECT_NEAR(SynthBus::Pan(1.0f).left, 0.0f, 1e-6f);
}

TEST(SynthBus, FoldLoopWrapsTheTailOntoTheStart)
{
    SynthBus bus(25);
    for (std::size_t i = 0; i < 25; ++i) bus.Add(i, 1.0f, 2.0f);
    bus.FoldLoop(10); // frames 10..24 fall onto 0..9 and 0..4 again
    ASSERT_EQ(bus.Frames(), 10u);
    // Frame 0 collects frames 0, 10 and 20, which makes 3. Frame 5 collects 5 and 15 alone,
    // because the bus ends at 24.
    EXPECT_FLOAT_EQ(bus.Left(0), 3.0f);
    EXPECT_FLOAT_EQ(bus.Left(4), 3.0f);
    EXPECT_FLOAT_EQ(bus.Left(5), 2.0f);
    EXPECT_FLOAT_EQ(bus.Right(9), 4.0f);
}

TEST(SynthBus, ANoteRingingOverTheLoopEndCarriesOnAtItsStart)
{
    const std::size_t loop = 20000;
    SynthBus bus(loop + 8000);
    SynthOscillator tone(SynthOscillator::Wave::Sine);
    const double frequency = 220.0;
    // Starts at 18766 and lasts 4000 frames, so 2766 of them lie beyond the loop end. The 8000
    // spare frames also take the echoes.
    bus.AddVoice(loop - 1234, 4000, SynthBus::Gains{0.5f, 0.5f}, [&](std::size_t) { return tone.Next(frequency); });
    // Reads from a copy of the bus, so that what the reverb writes does not become its own input.
    Engine::SynthReverb(0.5f, 0.5f).Render(SynthBus(bus), bus, 0.5f);
    bus.FoldLoop(loop);
    // No bigger a step than the steepest the tone and its echoes take anywhere else.
    float steepest = 0.0f;
    for (std::size_t i = 1; i < loop; ++i) steepest = std::max(steepest, std::abs(bus.Left(i) - bus.Left(i - 1)));
    // When the loop repeats, the last frame is followed by the first, so these two count as
    // neighbours.
    EXPECT_LE(std::abs(bus.Left(0) - bus.Left(loop - 1)), steepest);
    EXPECT_GT(std::abs(bus.Left(100)), 0.01f); // the note really sounds at the start
}

TEST(SynthBus, VoicesEndInSilenceAndFadesReachZero)
{
    SynthBus bus(SynthBus::FramesFor(0.1));
    bus.AddVoice(100, 1000, SynthBus::Pan(0.0f), [](std::size_t) { return 1.0f; });
    EXPECT_GT(bus.Left(100 + 500), 0.5f);
    // The generator returns 1.0 throughout; it is AddVoice that fades the end of a voice to zero.
    EXPECT_FLOAT_EQ(bus.Left(100 + 999), 0.0f);
    bus.AddVoice(bus.Frames() - 10, 1000, SynthBus::Pan(0.0f), [](std::size_t) { return 1.0f; }); // runs off the end
    // Just 10 of the 1000 frames fit. The fade has to end at the last frame of the bus, not where
    // the voice would have ended.
    EXPECT_FLOAT_EQ(bus.Left(bus.Frames() - 1), 0.0f);

    SynthBus tone(1000);
    tone.AddVoice(0, 1000, SynthBus::Gains{1.0f, 1.0f}, [](std::size_t) { return 0.8f; });
    tone.Add(10, 5.0f, -5.0f);
    tone.SoftLimit(0.6f);
    EXPECT_LE(tone.Peak(), 1.0f);
    // Above the knee of 0.6 the excess is bent into the 0.4 left below full scale: 0.8 is 0.2
    // over, which gives 0.6 + 0.4 * tanh(0.5), about 0.785.
    EXPECT_FLOAT_EQ(tone.Left(500), 0.6f + 0.4f * std::tanh(0.2f / 0.4f));
    tone.FadeOut(100);
    EXPECT_FLOAT_EQ(tone.Left(999), 0.0f);
    tone.NormalizePeak(0.5f);
    EXPECT_FLOAT_EQ(tone.Peak(), 0.5f);
}

TEST(SynthBus, RemoveDcTakesOutAnOffset)
{
    SynthBus bus(kRate);
    bus.AddVoice(0, kRate, SynthBus::Gains{1.0f, 1.0f}, [](std::size_t i) {
        return 0.3f + 0.2f * SynthOscillator::Sine(static_cast<double>(i) * 440.0 / kRate);
    });
    bus.RemoveDc();
    double sum = 0.0;
    // The first half second is left for the offset removal to settle. The second half holds 220
    // whole periods of the tone, which cancel out, so the mean shows what remains of the offset.
    for (std::size_t i = kRate / 2; i < kRate; ++i) sum += bus.Left(i);
    EXPECT_NEAR(sum / (kRate / 2), 0.0, 1e-3);
}

TEST(SynthBus, ToClipMakesMonoOrStereo)
{
    SynthBus bus(4);
    bus.Add(1, 0.2f, 0.6f);
    const auto stereo = bus.ToClip("Wide", false);
    const auto mono = bus.ToClip("Narrow", true);
    EXPECT_EQ(stereo->Channels(), 2);
    constexpr float kHalfStep = 0.5f / 32768.0f; // clips keep 16-bit samples
    EXPECT_NEAR(stereo->Sample(1, 1), 0.6f, kHalfStep);
    EXPECT_EQ(mono->Channels(), 1);
    // Mono is the average of both sides: (0.2 + 0.6) / 2.
    EXPECT_NEAR(mono->Sample(1, 0), 0.4f, kHalfStep);
    EXPECT_EQ(mono->Name(), "Narrow");
}

TEST(SynthReverb, AnImpulseRingsOnWideAndDiesAway)
{
    SynthBus impulse(10);
    impulse.Add(0, 1.0f, 1.0f);
    // Far longer than the 10 frames of input, since the reverb has to go on ringing into the
    // output after its input ends.
    SynthBus wet(SynthBus::FramesFor(4.0));
    Engine::SynthReverb(0.6f, 0.4f).Render(impulse, wet, 1.0f);
    auto energy = [&](double from, double to) {
        double e = 0.0;
        for (std::size_t i = SynthBus::FramesFor(from); i < SynthBus::FramesFor(to); ++i)
            e += wet.Left(i) * wet.Left(i) + wet.Right(i) * wet.Right(i);
        return e;
    };
    EXPECT_GT(energy(0.0, 0.5), 0.0);
    EXPECT_LT(energy(3.0, 4.0), energy(0.0, 0.5) * 1e-6); // more than 60 dB down
    double difference = 0.0;
    // Both sides got the same impulse, so a difference between them comes from the reverb.
    for (std::size_t i = 0; i < SynthBus::FramesFor(0.5); ++i) difference += std::abs(wet.Left(i) - wet.Right(i));
    EXPECT_GT(difference, 0.01);
}

// A rendering with an offset, peaks past the limit's knee and a tail as long as asked for.
SynthBus LoudRendering(std::size_t loop, std::size_t tail)
{
    SynthBus bus(loop + tail);
    // The fixed seed makes each call with the same lengths return the same samples. The mastering
    // test relies on it, as it renders its reference and its input separately.
    SynthNoise noise(7);
    SynthOscillator tone(SynthOscillator::Wave::Saw);
    bus.AddStereoVoice(0, bus.Frames(), [&](std::size_t i) {
        // Climbs from 0.4 to nearly 2.2 and drops back every 997 frames, so loud and soft passages
        // alternate.
        const float swell = 0.4f + 1.8f * static_cast<float>(i % 997) / 997.0f;
        return SynthBus::Gains{0.2f + swell * tone.Next(330.0), 0.7f * noise.White() - 0.1f};
    });
    return bus;
}

// The same with a stretch 60 dB down and a silent one after it, so that blocks of very different
// loudness follow each other.
SynthBus RenderingWithQuietStretches(std::size_t loop, std::size_t tail)
{
    SynthBus bus = LoudRendering(loop, tail);
    const std::size_t quiet = loop / 3;
    const std::size_t silent = loop / 2;
    const std::size_t loud = 2 * loop / 3;
    // With a loop of 5000, frames 1666 to 2499 are scaled to a thousandth, 2500 to 3332 are
    // silent, and the rest, tail included, stays as it was.
    bus.Modulate([&](std::size_t i) { return i < quiet || i >= loud ? 1.0f : i < silent ? 1e-3f : 0.0f; });
    return bus;
}

TEST(SynthLoopMaster, BlocksComeOutWithinAStepOfTheWholeRenderingMasteredAtOnce)
{
    constexpr float kKnee = 0.6f;
    const float peak = SynthBus::GainOfDb(-1.5f);
    struct Case {
        std::size_t loop;
        std::size_t tail; // shorter than the loop, or wrapping round it more than once
        std::size_t block;
    };
    // The sizes include blocks that do not divide the rendering (6200 frames in blocks of 512
    // leave 56), blocks that hold all of it, and a tail of 2500 that goes round a loop of 900 more
    // than twice.
    for (const Case c : {Case{5000, 1200, 7}, Case{5000, 1200, 512}, Case{5000, 1200, 1 << 20}, Case{900, 2500, 64},
                         Case{900, 2500, 3400}}) {
        SCOPED_TRACE(testing::Message() << c.loop << " + " << c.tail << " in blocks of " << c.block);
        SynthBus expected = RenderingWithQuietStretches(c.loop, c.tail);
        expected.RemoveDc();
        expected.FoldLoop(c.loop);
        // The limiter is not linear, so the order counts: the peak is brought to 1.0 first to give
        // the knee a fixed meaning, and to the final level after limiting has changed it.
        expected.NormalizePeak(1.0f);
        expected.SoftLimit(kKnee);
        expected.NormalizePeak(peak);
        const auto want = expected.ToClip("Loop", false);

        Engine::SynthLoopMaster master(c.loop, c.loop + c.tail, kKnee, peak);
        const SynthBus whole = RenderingWithQuietStretches(c.loop, c.tail);
        for (std::size_t first = 0; first < whole.Frames(); first += c.block) {
            SynthBus block(std::min(c.block, whole.Frames() - first));
            // At unity gain into an empty block this copies the stretch that begins at first. The
            // blocks go to the master in order and unprocessed.
            block.MixFrom(whole, first, SynthBus::Gains{1.0f, 1.0f}, 0);
            master.Take(block);
        }
        const auto got = master.ToClip("Loop");
        EXPECT_EQ(got->Channels(), 2);
        ASSERT_EQ(got->Pcm16().size(), want->Pcm16().size());
        int worst = 0;
        for (std::size_t i = 0; i < want->Pcm16().size(); ++i)
            worst = std::max(worst, std::abs(int{want->Pcm16()[i]} - int{got->Pcm16()[i]}));
        // Tiny float differences can push a value across a rounding border, which moves the stored
        // integer by one.
        EXPECT_LE(worst, 1);
        EXPECT_NEAR(got->Peak(), peak, 1e-4f);
    }
}

TEST(SynthReverb, RendersInBlocksAsInOneGo)
{
    SynthBus dry = LoudRendering(3001, 0); // an odd length: the last block has an odd frame out
    std::vector<float> summed(dry.Frames());
    for (std::size_t i = 0; i < dry.Frames(); ++i) summed[i] = dry.Left(i) + dry.Right(i);
    SynthBus once(dry.Frames());
    Engine::SynthReverb(0.6f, 0.4f).Render(summed, once, 0.8f);

    Engine::SynthReverb reverb(0.6f, 0.4f);
    // 3001 frames make twelve blocks of 250 and a last one of a single frame.
    constexpr std::size_t kBlock = 250;
    for (std::size_t first = 0; first < dry.Frames(); first += kBlock) {
        const std::size_t n = std::min(kBlock, dry.Frames() - first);
        SynthBus block(n);
        // The same reverb object handles each block, so its echoes carry over from one call to the
        // next.
        reverb.RenderBlock(std::span<const float>(summed).subspan(first, n), block, 0.8f);
        for (std::size_t i = 0; i < n; ++i) {
            // Exact equality, with no tolerance: where the blocks are cut must not change a single
            // bit. ASSERT stops at the first mismatch instead of reporting thousands.
            ASSERT_EQ(block.Left(i), once.Left(first + i)) << first + i;
            ASSERT_EQ(block.Right(i), once.Right(first + i)) << first + i;
        }
    }
}

} // namespace
