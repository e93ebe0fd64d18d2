/*
 * Turns cutoff and Q into the coefficients that Process uses, again on each change, leaving the
 * running state alone so a sweep carries on from it.
 */
#include "engine/audio/SynthFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/AudioClip.h"

namespace Engine {

SynthFilter::SynthFilter(Type type, float cutoff, float q) : type_(type), cutoff_(cutoff), q_(q) { Update(); }

void SynthFilter::SetCutoff(float cutoff)
{
    cutoff_ = cutoff;
    Update();
}

void SynthFilter::SetQ(float q)
{
    q_ = q;
    Update();
}

void SynthFilter::Update()
{
    // Keeps the tangent finite by staying below half the sample rate: at 44100 Hz the limit is
    // 19845 Hz.
    const double nyquistSafe = 0.45 * AudioClip::kSampleRate;
    const double cutoff = std::clamp(static_cast<double>(cutoff_), 10.0, nyquistSafe);
    const double g = std::tan(std::numbers::pi * cutoff / AudioClip::kSampleRate);
    // A Q below 0.05 counts as 0.05, which caps k at 20.
    const double k = 1.0 / std::max(0.05, static_cast<double>(q_));
    const double a1 = 1.0 / (1.0 + g * (g + k));
    k_ = static_cast<float>(k);
    a1_ = static_cast<float>(a1);
    a2_ = static_cast<float>(g * a1);
    a3_ = static_cast<float>(g * g * a1);
}

} // namespace Engine
