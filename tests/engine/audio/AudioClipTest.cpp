/*
 * Checks how a clip keeps float samples as 16-bit integers and hands them back as floats. One test
 * feeds a table of chosen values straight to AudioClip::Create, the other sends a tone through a
 * SynthBus and compares the clips with the bus they came from.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/audio/SynthBus.h"
#include "engine/audio/SynthOscillator.h"

namespace Engine {
namespace {

TEST(AudioClip, KeepsSixteenBitSamplesRoundedClampedAndFinite)
{
    struct Case {
        float in;
        std::int16_t pcm;
    };
    // The scale is 32768 steps to 1.0, so 1.4e-5 is 0.46 of a step and rounds to 0, while 1.6e-5
    // is 0.52 and rounds to 1. Infinity ends as silence like NaN; it is not clamped to full scale.
    const Case cases[] = {
        {0.0f, 0},
        {0.5f, 16384},
        {-0.5f, -16384},
        {1.0f, 32767}, // full scale up stops one step short
        {-1.0f, -32768},
        {3.0f, 32767},
        {-3.0f, -32768},
        {1.4e-5f, 0}, // under half a step
        {1.6e-5f, 1},
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {std::numeric_limits<float>::infinity(), 0},
    };
    std::vector<float> in;
    for (const Case& c : cases) in.push_back(c.in);
    const auto clip = AudioClip::Create("Table", 1, in);
    ASSERT_EQ(clip->FrameCount(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(clip->Pcm16()[i], cases[i].pcm) << cases[i].in;
        EXPECT_FLOAT_EQ(clip->Sample(i, 0), static_cast<float>(cases[i].pcm) / 32768.0f);
    }
    EXPECT_EQ(clip->Pcm16().size_bytes(), std::size(cases) * 2) << "two bytes a sample";
}

TEST(AudioClip, ASynthesisedToneSurvivesTheSixteenBitsWithinHalfAStep)
{
    SynthBus bus(SynthBus::FramesFor(0.1));
    SynthOscillator tone(SynthOscillator::Wave::Sine);
    bus.AddVoice(0, bus.Frames(), SynthBus::Pan(-0.4f, 0.9f), [&](std::size_t) { return tone.Next(441.0); });
    const auto stereo = bus.ToClip("Tone", false);
    const auto mono = bus.ToClip("Tone", true);
    ASSERT_EQ(stereo->Channels(), 2);
    ASSERT_EQ(stereo->FrameCount(), bus.Frames());
    float worst = 0.0f;
    for (std::size_t f = 0; f < bus.Frames(); ++f) {
        worst = std::max(worst, std::abs(stereo->Sample(f, 0) - bus.Left(f)));
        worst = std::max(worst, std::abs(stereo->Sample(f, 1) - bus.Right(f)));
        worst = std::max(worst, std::abs(mono->Sample(f, 0) - 0.5f * (bus.Left(f) + bus.Right(f))));
    }
    // Rounding is off by half a step at worst; the extra 1e-7 covers float arithmetic in the
    // comparison itself.
    EXPECT_LE(worst, 0.5f / 32768.0f + 1e-7f);
    EXPECT_NEAR(stereo->Peak(), bus.Peak(), 1.0f / 32768.0f);
}

} // namespace
} // namespace Engine
