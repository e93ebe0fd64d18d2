#pragma once
// A seeded noise source for the synthesiser: the same seed always gives the same sound.
#include <array>
#include <cstdint>

namespace Engine {

class SynthNoise {
public:
    explicit SynthNoise(std::uint64_t seed);

    // Uniform in [-1, 1).
    float White()
    {
        const auto top = static_cast<std::uint32_t>(NextBits() >> 40); // 24 bits
        return static_cast<float>(top) * (2.0f / 16777216.0f) - 1.0f;
    }
    // Falls 3 dB per octave; mostly within [-1, 1]. Three one-pole low passes of white noise,
    // weighted to approximate the slope over the audible range.
    float Pink()
    {
        const float white = White();
        pink_[0] = 0.99765f * pink_[0] + white * 0.0990460f;
        pink_[1] = 0.96300f * pink_[1] + white * 0.2965164f;
        pink_[2] = 0.57000f * pink_[2] + white * 1.0526913f;
        return (pink_[0] + pink_[1] + pink_[2] + white * 0.1848f) * 0.25f;
    }
    float Uniform(float low, float high); // uniform in [low, high)
    int Range(int low, int high);         // integer in [low, high)

private:
    std::uint64_t NextBits()
    {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return state_ * 0x2545F4914F6CDD1Dull;
    }

    std::uint64_t state_;
    std::array<float, 3> pink_{};
};

} // namespace Engine
