/*
 * Builds the bounce by adding three voices into one bus, all starting at frame 0: a falling sine
 * and two bands of decaying noise. The bus is then faded and scaled to the tuned peak. The noise
 * seeds are fixed, so equal tuning gives equal samples.
 */
#include "content/audio/GrassHitSound.h"

#include "content/audio/SoundShaping.h"
#include "engine/audio/SynthBus.h"
#include "engine/audio/SynthFilter.h"
#include "engine/audio/SynthNoise.h"
#include "engine/audio/SynthOscillator.h"

namespace Content {
namespace {

using Engine::SynthBus;
using Engine::SynthFilter;
using Engine::SynthNoise;
using Engine::SynthOscillator;
using S = SoundShaping;

void Thud(SynthBus& bus, const GameSoundsTuning::GrassHit& t)
{
    double phase = 0.0;
    float sweep = 1.0f;
    float body = 1.0f;
    const float sweepFall = S::Fall(0.035);
    const float bodyFall = S::Fall(0.07);
    bus.AddVoice(0, bus.Frames(), S::kMono, [&](std::size_t i) {
        // Adding up phase, not computing it from i, keeps the wave unbroken while the pitch
        // slides, here from about 98 Hz to 58 at the default thudHz.
        phase += (t.thudHz + 40.0 * sweep) / S::kRate;
        const float s = SynthOscillator::Sine(phase) * body;
        sweep *= sweepFall;
        body *= bodyFall;
        return t.thud * 0.9f * S::Ramp(i, 176) * s;
    });
}

void Press(SynthBus& bus, const GameSoundsTuning::GrassHit& t)
{
    SynthNoise noise(51);
    SynthFilter lowPass(SynthFilter::Type::LowPass, 1700.0f, 0.8f);
    float bright = 1.0f;
    float env = 1.0f;
    const float brightFall = S::Fall(0.05);
    const float fall = S::Fall(0.06);
    bus.AddVoice(0, SynthBus::FramesFor(0.4), S::kMono, [&](std::size_t i) {
        // The cutoff closes from 1750 Hz towards 250; moving it every 32 frames saves resetting
        // the filter for each sample.
        if (i % 32 == 0) lowPass.SetCutoff(250.0f + 1500.0f * bright);
        bright *= brightFall;
        env *= fall;
        return t.noise * 1.3f * S::Ramp(i, 90) * lowPass.Process(noise.White()) * env;
    });
}

void Rustle(SynthBus& bus, const GameSoundsTuning::GrassHit& t)
{
    SynthNoise noise(52);
    SynthNoise grains(53);
    SynthFilter band(SynthFilter::Type::BandPass, 4200.0f, 0.8f);
    constexpr std::size_t kGrain = 220; // blades brushing past, one every 5 ms
    float from = 0.0f;
    float to = grains.Uniform(0.3f, 1.0f);
    float env = 1.0f;
    const float fall = S::Fall(0.05);
    bus.AddVoice(0, SynthBus::FramesFor(0.3), S::kMono, [&](std::size_t i) {
        if (i % kGrain == 0) {
            from = to;
            to = grains.Uniform(0.3f, 1.0f);
        }
        // Slides in a straight line from the old level to the new one, avoiding steps: halfway
        // from 0.4 to 0.8 gives 0.6.
        const float grain = from + (to - from) * static_cast<float>(i % kGrain) / static_cast<float>(kGrain);
        env *= fall;
        return t.rustle * 0.45f * S::Ramp(i, 220) * band.Process(noise.White()) * grain * env;
    });
}

} // namespace

std::shared_ptr<const Engine::AudioClip> GrassHitSound::Render(const GameSoundsTuning::GrassHit& tuning)
{
    SynthBus bus(SynthBus::FramesFor(tuning.length));
    Thud(bus, tuning);
    Press(bus, tuning);
    Rustle(bus, tuning);
    // The fade comes before the scaling, so the finished clip peaks at peakDb: -3 gives about
    // 0.71.
    bus.FadeOut(SynthBus::FramesFor(0.04));
    bus.NormalizePeak(SynthBus::GainOfDb(tuning.peakDb));
    return bus.ToClip(kClipName, true);
}

} // namespace Content
