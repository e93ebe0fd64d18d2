#pragma once
// Small shaping helpers shared by the game's sound recipes.
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SynthBus.h"

namespace Content {

struct SoundShaping {
    static constexpr double kRate = Engine::AudioClip::kSampleRate;
    // Both sides alike: one-shot hits are panned where they are placed.
    static constexpr Engine::SynthBus::Gains kMono{1.0f, 1.0f};

    // Per-sample factor of an exponential fall with time constant `tau` seconds.
    static float Fall(double tau) { return static_cast<float>(std::exp(-1.0 / (tau * kRate))); }
    // 0 to 1 over the first `frames` samples.
    static float Ramp(std::size_t i, std::size_t frames)
    {
        return i >= frames ? 1.0f : static_cast<float>(i) / static_cast<float>(frames);
    }
    // Warm saturation, close to tanh for |x| < 3.
    static float Saturate(float x)
    {
        x = std::clamp(x, -3.0f, 3.0f);
        return x * (27.0f + x * x) / (27.0f + 9.0f * x * x);
    }
    static double Seconds(std::size_t frame) { return static_cast<double>(frame) / kRate; }
};

} // namespace Content
