/*
 * Synthesises the crowd's cheer in layers on a dry bus, then adds an echo, fades the edges and
 * sets the peak. One loudness curve scales the roar and steers where the claps fall, while shouts
 * and whistles have their own onsets and envelopes. A single random generator, seeded from the
 * tuning, runs through the shouts, claps and whistles in that order, so adding, removing or moving
 * a draw changes everything drawn after it. The roar seeds its own noise and stands outside that
 * sequence.
 */
#include "content/audio/CheerSound.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "content/audio/SoundShaping.h"
#include "engine/audio/SynthBus.h"
#include "engine/audio/SynthEnvelope.h"
#include "engine/audio/SynthFilter.h"
#include "engine/audio/SynthNoise.h"
#include "engine/audio/SynthOscillator.h"
#include "engine/audio/SynthPitch.h"
#include "engine/audio/SynthReverb.h"

namespace Content {
namespace {

using Engine::SynthBus;
using Engine::SynthEnvelope;
using Engine::SynthFilter;
using Engine::SynthNoise;
using Engine::SynthOscillator;
using Engine::SynthPitch;
using S = SoundShaping;

constexpr double kRise = 0.45;     // seconds to full roar
constexpr double kFadeFrom = 0.32; // part of the length at which the fade begins
// Frames between updates of pitch and fade, which spares the sines and pitch ratios from being
// worked out for each sample.
constexpr std::size_t kControlBlock = 32;

struct Vowel {
    float first; // formant frequencies, Hz
    float second;
};
// "ah", "oh", "eh" (yeah), "oo" (wooo)
constexpr std::array<Vowel, 4> kVowels{{{780.0f, 1250.0f}, {520.0f, 900.0f}, {560.0f, 1750.0f}, {360.0f, 820.0f}}};

// Eases from 0 to 1 with no slope at either end; an x of 0.25 gives 0.0625 * 2.5 = 0.156. The
// clamp holds the end values, so callers may pass times beyond the range.
double SmoothStep(double x)
{
    x = std::clamp(x, 0.0, 1.0);
    return x * x * (3.0 - 2.0 * x);
}

// The loudness of the whole crowd over the clip: up fast, then a long fall to silence.
std::vector<float> CrowdCurve(std::size_t frames, double length)
{
    std::vector<float> curve(frames);
    const double fadeFrom = kFadeFrom * length;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = S::Seconds(i);
        const double rise = SmoothStep(t / kRise);
        // A squared quarter cosine: half way through the fade it stands at 0.5, and at the full
        // length it reaches 0. With a length of 3.2 s it begins at 1.024 s, well after the 0.45 s
        // rise.
        const double fade =
            t < fadeFrom ? 1.0 : std::cos(0.5 * std::numbers::pi * (t - fadeFrom) / (length - fadeFrom));
        curve[i] = static_cast<float>(rise * fade * fade);
    }
    return curve;
}

// Fades only (no rise): the shouts have their own onsets.
float FadePart(double t, double length)
{
    const double fadeFrom = kFadeFrom * length;
    if (t < fadeFrom) return 1.0f;
    // A shout can run past the end of the clip. The min holds the angle at a quarter turn there,
    // since beyond it the squared cosine would grow again.
    const double fade = std::cos(0.5 * std::numbers::pi * std::min(1.0, (t - fadeFrom) / (length - fadeFrom)));
    return static_cast<float>(fade * fade);
}

void Roar(SynthBus& bus, const std::vector<float>& curve, const GameSoundsTuning::Cheer& t)
{
    for (int side = 0; side < 2; ++side) {
        // The seeds keep the sides and the surges on separate streams: seed 11 gives 77 and 78 for
        // the noise, 82 and 83 for the surges, and seed 12 starts at 84. Separate noise for each
        // side makes the roar wide.
        SynthNoise noise(t.seed * 7 + static_cast<std::uint64_t>(side));
        SynthNoise surge(t.seed * 7 + 5 + static_cast<std::uint64_t>(side));
        SynthFilter low(SynthFilter::Type::BandPass, 450.0f, 1.0f);
        SynthFilter mid(SynthFilter::Type::BandPass, 1100.0f, 1.2f);
        SynthFilter high(SynthFilter::Type::BandPass, 2600.0f, 1.4f);
        // The roar surges a little, as parts of the stand shout louder than others.
        constexpr std::size_t kSurge = 6000;
        float from = 1.0f;
        float to = surge.Uniform(0.75f, 1.0f);
        const SynthBus::Gains gains = side == 0 ? SynthBus::Gains{1.0f, 0.25f} : SynthBus::Gains{0.25f, 1.0f};
        bus.AddVoice(0, bus.Frames(), gains, [&](std::size_t i) {
            // This also runs at frame 0, so the initial 1.0 is replaced before it is heard. Each
            // stretch starts from the level the last one was heading for, which avoids a jump.
            if (i % kSurge == 0) {
                from = to;
                to = surge.Uniform(0.75f, 1.0f);
            }
            const float x = static_cast<float>(i % kSurge) / kSurge;
            const float level = from + (to - from) * x * x * (3.0f - 2.0f * x);
            const float p = noise.Pink();
            const float bands = low.Process(p) + 0.7f * mid.Process(p) + 0.35f * high.Process(p);
            return t.roar * 3.2f * curve[i] * level * bands;
        });
    }
}

void Shout(SynthBus& bus, SynthNoise& random, const GameSoundsTuning::Cheer& t, float gain)
{
    // About 45 in 100 voices take the higher range; the two ranges meet at 220 Hz.
    const bool higher = random.Uniform(0.0f, 1.0f) < 0.45f;
    const double base = higher ? random.Uniform(220.0f, 380.0f) : random.Uniform(130.0f, 220.0f);
    const Vowel vowel = kVowels[static_cast<std::size_t>(random.Range(0, static_cast<int>(kVowels.size())))];
    const double onset = random.Uniform(0.0f, 0.5f);
    const double hold = random.Uniform(0.6f, 1.5f);
    const float release = random.Uniform(0.3f, 0.7f);
    const double scoop = random.Uniform(3.0f, 5.0f); // semitones it glides up into the shout
    const double droop = random.Uniform(0.5f, 2.0f); // and sinks over the hold
    const double vibratoHz = random.Uniform(5.0f, 7.0f);
    const double vibratoPhase = random.Uniform(0.0f, 1.0f);
    const float pan = random.Uniform(-0.85f, 0.85f);
    const float level = gain * random.Uniform(0.6f, 1.0f);

    SynthOscillator glottis(SynthOscillator::Wave::Saw, random.Uniform(0.0f, 1.0f));
    SynthNoise breath(t.seed * 131 + static_cast<std::uint64_t>(random.Range(0, 1 << 20)));
    // Each fan's formants shift by up to 8 per cent, so that fans on the same vowel do not all
    // ring alike: a first formant of 780 Hz lands between about 718 and 842 Hz.
    SynthFilter first(SynthFilter::Type::BandPass, vowel.first * random.Uniform(0.92f, 1.08f), 5.0f);
    SynthFilter second(SynthFilter::Type::BandPass, vowel.second * random.Uniform(0.92f, 1.08f), 6.0f);
    SynthEnvelope env(random.Uniform(0.08f, 0.2f), 1.0f, 1.0f, release);
    env.SetGate(hold);

    const std::size_t at = SynthBus::FramesFor(onset);
    // The voice runs on past the gate for 1.2 times the release, leaving the envelope room to die
    // away before the cut. A hold of 1 s and a release of 0.5 s give 1.6 s.
    const std::size_t frames = SynthBus::FramesFor(hold + release * 1.2);
    double frequency = base;
    float fade = 1.0f;
    bus.AddVoice(at, frames, SynthBus::Pan(pan, level), [&](std::size_t i) {
        if (i % kControlBlock == 0) {
            const double s = S::Seconds(i);
            // In semitones relative to the base. With a scoop of 4, a droop of 1 and a hold of 1
            // s, the voice starts 4 below and is only 0.25 below after a quarter of a second, then
            // sinks to 1 below.
            const double glide = -scoop * (1.0 - SmoothStep(s / 0.25)) - droop * std::min(1.0, s / hold);
            const double vibrato = 0.25 * std::sin(2.0 * std::numbers::pi * (vibratoHz * s + vibratoPhase));
            frequency = base * SynthPitch::Ratio(glide + vibrato);
            // The fade follows the clip's time while s counts from the shout's start, hence the
            // onset is added.
            fade = FadePart(onset + s, t.length);
        }
        const float source = glottis.Next(frequency) + 0.25f * breath.White();
        const float voiced = first.Process(source) + 0.6f * second.Process(source);
        return env.Next() * fade * voiced;
    });
}

void Clap(SynthBus& bus, SynthNoise& random, const std::vector<float>& curve, const GameSoundsTuning::Cheer& t)
{
    // Claps come where the crowd is loud: a time is kept with the chance of the curve there.
    double time = 0.0;
    for (int tries = 0; tries < 50; ++tries) {
        time = random.Uniform(0.1f, static_cast<float>(t.length) - 0.2f);
        // Where the curve is 0.25, one try in four is kept. After 50 refusals the last time drawn
        // stands, which bounds the loop; the min keeps the index inside the curve.
        if (random.Uniform(0.0f, 1.0f) < curve[std::min(SynthBus::FramesFor(time), curve.size() - 1)]) break;
    }
    SynthNoise noise(t.seed * 977 + static_cast<std::uint64_t>(random.Range(0, 1 << 20)));
    SynthFilter band(SynthFilter::Type::BandPass, random.Uniform(1000.0f, 2200.0f), 1.5f);
    float env = 1.0f;
    const float fall = S::Fall(0.011);
    const float level = t.clapping * 3.0f * random.Uniform(0.4f, 1.0f) * FadePart(time, t.length);
    bus.AddVoice(SynthBus::FramesFor(time), SynthBus::FramesFor(0.07),
                 SynthBus::Pan(random.Uniform(-0.9f, 0.9f), level), [&](std::size_t i) {
                     // The decay waits for the 44 frames of the ramp, so that it does not eat into
                     // the attack.
                     if (i > 44) env *= fall;
                     return S::Ramp(i, 44) * band.Process(noise.White()) * env;
                 });
}

void Whistle(SynthBus& bus, SynthNoise& random, const GameSoundsTuning::Cheer& t)
{
    const double onset = random.Uniform(0.25f, 0.9f);
    const double length = random.Uniform(0.45f, 0.8f);
    const double top = random.Uniform(2300.0f, 3100.0f);
    const float pan = random.Uniform(-0.6f, 0.6f);
    SynthOscillator tone(SynthOscillator::Wave::Sine);
    SynthNoise breath(t.seed * 53 + static_cast<std::uint64_t>(random.Range(0, 1 << 20)));
    SynthFilter air(SynthFilter::Type::BandPass, static_cast<float>(top), 4.0f);
    SynthEnvelope env(0.04f, 1.0f, 1.0f, 0.12f);
    env.SetGate(length);
    double frequency = top;
    bus.AddVoice(SynthBus::FramesFor(onset), SynthBus::FramesFor(length + 0.15), SynthBus::Pan(pan, 0.3f),
                 [&](std::size_t i) {
                     if (i % kControlBlock == 0) {
                         // Up into the note, a dip in the middle, a fall at the end.
                         const double s = S::Seconds(i) / length;
                         // With a top of 2500 Hz the tone starts at 2050, reaches 2500 after a
                         // fifth of the length, stays there until 0.7 and ends near 2200.
                         // SmoothStep's clamp holds that last pitch through the release.
                         frequency = top * (0.82 + 0.18 * SmoothStep(s * 5.0) - 0.12 * SmoothStep((s - 0.7) * 3.3));
                     }
                     return env.Next() * (tone.Next(frequency) + 0.15f * air.Process(breath.White()));
                 });
}

} // namespace

std::shared_ptr<const Engine::AudioClip> CheerSound::Render(const GameSoundsTuning::Cheer& tuning)
{
    SynthBus dry(SynthBus::FramesFor(tuning.length));
    const std::vector<float> curve = CrowdCurve(dry.Frames(), tuning.length);
    SynthNoise random(tuning.seed);

    Roar(dry, curve, tuning);
    // Unrelated voices add up in power, so dividing by the root of their number keeps the shouting
    // about equally loud for any crowd size: 36 voices at a shouts level of 1 get 1.4 / 6 = 0.23
    // each. The test avoids dividing by zero.
    const float shoutGain =
        tuning.voices > 0 ? tuning.shouts * 1.4f / std::sqrt(static_cast<float>(tuning.voices)) : 0.0f;
    for (int v = 0; v < tuning.voices; ++v) Shout(dry, random, tuning, shoutGain);
    for (int c = 0; c < tuning.claps; ++c) Clap(dry, random, curve, tuning);
    for (int w = 0; w < tuning.whistles; ++w) Whistle(dry, random, tuning);

    // The stadium's own echo around it all.
    SynthBus out(dry.Frames());
    // The echo goes to a second bus so that the reverb's input stays the dry sound alone.
    out.Mix(dry);
    Engine::SynthReverb(0.45f, 0.55f).Render(dry, out, 0.35f);

    out.FadeIn(SynthBus::FramesFor(0.01));
    // The bus is no longer than the dry sound, so the echo is still ringing where it ends; the
    // fade keeps that cut from clicking.
    out.FadeOut(SynthBus::FramesFor(0.2));
    // The peak is set last because the echo and the fades both change it.
    out.NormalizePeak(SynthBus::GainOfDb(tuning.peakDb));
    return out.ToClip(kClipName, false);
}

} // namespace Content
