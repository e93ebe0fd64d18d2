/*
 * Adds four voices that all start together, a sweeping sine and three differently filtered noises,
 * and then levels the sum. Each noise has its own fixed seed, so changing one voice leaves the raw
 * samples of the others alone.
 */
#include "content/audio/KickSound.h"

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

void Thump(SynthBus& bus, const GameSoundsTuning::Kick& t)
{
    double phase = 0.0;
    float sweep = 1.0f;
    float body = 1.0f;
    const float sweepFall = S::Fall(0.022);
    const float bodyFall = S::Fall(0.085);
    // Distance from the end pitch to the start, 132 Hz by default. It goes negative if the tuning
    // puts the end above the start, and the pitch then climbs.
    const double span = static_cast<double>(t.thumpStartHz) - t.thumpEndHz;
    bus.AddVoice(0, bus.Frames(), S::kMono, [&](std::size_t i) {
        phase += (t.thumpEndHz + span * sweep) / S::kRate;
        const float s = SynthOscillator::Sine(phase) * body;
        sweep *= sweepFall;
        body *= bodyFall;
        return t.thump * S::Ramp(i, 22) * s;
    });
}

void Click(SynthBus& bus, const GameSoundsTuning::Kick& t)
{
    SynthNoise noise(41);
    SynthFilter band(SynthFilter::Type::BandPass, 3800.0f, 1.0f);
    const std::size_t n = SynthBus::FramesFor(0.006);
    bus.AddVoice(0, n, S::kMono, [&](std::size_t i) {
        const float left = 1.0f - static_cast<float>(i) / static_cast<float>(n);
        // The squared fall reaches a quarter at half time and has no ramp in front, so the tick
        // starts at once.
        return t.click * 2.2f * band.Process(noise.White()) * left * left;
    });
}

void Slap(SynthBus& bus, const GameSoundsTuning::Kick& t)
{
    SynthNoise noise(42);
    // The narrow band makes the noise ring near 330 Hz rather than hiss.
    SynthFilter ring(SynthFilter::Type::BandPass, 330.0f, 5.0f);
    float env = 1.0f;
    const float fall = S::Fall(0.045);
    bus.AddVoice(0, SynthBus::FramesFor(0.3), S::kMono, [&](std::size_t i) {
        env *= fall;
        return t.slap * 3.5f * S::Ramp(i, 30) * ring.Process(noise.White()) * env;
    });
}

void Puff(SynthBus& bus, const GameSoundsTuning::Kick& t)
{
    SynthNoise noise(43);
    SynthFilter lowPass(SynthFilter::Type::LowPass, 2200.0f, 0.7f);
    float env = 1.0f;
    const float fall = S::Fall(0.028);
    bus.AddVoice(0, SynthBus::FramesFor(0.2), S::kMono, [&](std::size_t i) {
        env *= fall;
        return t.noise * 0.8f * S::Ramp(i, 15) * lowPass.Process(noise.White()) * env;
    });
}

} // namespace

std::shared_ptr<const Engine::AudioClip> KickSound::Render(const GameSoundsTuning::Kick& tuning)
{
    SynthBus bus(SynthBus::FramesFor(tuning.length));
    Thump(bus, tuning);
    Click(bus, tuning);
    Slap(bus, tuning);
    Puff(bus, tuning);
    bus.FadeOut(SynthBus::FramesFor(0.03));
    // Scaling to 1 first means the limiter meets the same peak whatever the level knobs add up to.
    // Limiting changes the peak, so the tuned one is set last.
    bus.NormalizePeak(1.0f);
    bus.SoftLimit(0.75f);
    bus.NormalizePeak(SynthBus::GainOfDb(tuning.peakDb));
    return bus.ToClip(kClipName, true);
}

} // namespace Content
