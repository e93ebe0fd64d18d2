/*
 * Turns times in seconds into the sample counts and factors that Next works with, and tells when a
 * note is over. Finished judges the level Next last reached, so it changes only as samples are
 * drawn. Length uses the settings alone, so it can be asked before rendering, but after SetGate if
 * the note is let go.
 */
#include "engine/audio/SynthEnvelope.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace Engine {
namespace {

constexpr float kFinishedLevel = 1e-4f; // -80 dB

// Per-sample factor that makes a level fall 60 dB in `seconds`.
float FallFactor(float seconds)
{
    // At least one sample, so that a time of 0 does not divide by zero: it falls 60 dB in one
    // step, while 1 second gives a factor of about 0.99984.
    const double samples = std::max(1.0, static_cast<double>(seconds) * AudioClip::kSampleRate);
    return static_cast<float>(std::exp(std::log(1e-3) / samples));
}

} // namespace

SynthEnvelope::SynthEnvelope(float attack, float decay, float sustain, float release)
    : attackSamples_(static_cast<std::int64_t>(std::max(0.0f, attack) * AudioClip::kSampleRate)),
      decayFactor_(FallFactor(decay)), sustain_(std::clamp(sustain, 0.0f, 1.0f)), releaseFactor_(FallFactor(release)),
      releaseSeconds_(std::max(0.0f, release))
{}

void SynthEnvelope::SetGate(double seconds)
{
    gateSample_ = static_cast<std::int64_t>(std::max(0.0, seconds) * AudioClip::kSampleRate);
}

bool SynthEnvelope::Finished() const
{
    // The level is also near 0 when an attack begins, so being quiet does not count as the end
    // until the attack time has passed.
    const bool pastAttack = position_ > attackSamples_;
    const bool released = position_ > gateSample_;
    return level_ < kFinishedLevel && pastAttack && (released || sustain_ <= 0.0f);
}

double SynthEnvelope::Length() const
{
    if (gateSample_ == std::numeric_limits<std::int64_t>::max()) {
        if (sustain_ > 0.0f) return std::numeric_limits<double>::infinity();
        // A struck sound falls 60 dB over its decay after the attack.
        const double decaySeconds =
            std::log(1e-3) / std::log(static_cast<double>(decayFactor_)) / AudioClip::kSampleRate;
        return static_cast<double>(attackSamples_) / AudioClip::kSampleRate + decaySeconds;
    }
    return static_cast<double>(gateSample_) / AudioClip::kSampleRate + releaseSeconds_;
}

} // namespace Engine
