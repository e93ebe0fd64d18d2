#include "engine/audio/SynthNoise.h"

namespace Engine {

SynthNoise::SynthNoise(std::uint64_t seed)
{
    // Spread the seed so that neighbouring seeds give unrelated noise; never a zero state.
    std::uint64_t z = seed + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    state_ = (z ^ (z >> 31)) | 1u;
}

float SynthNoise::Uniform(float low, float high) { return low + (high - low) * (White() * 0.5f + 0.5f); }

int SynthNoise::Range(int low, int high)
{
    if (high <= low) return low;
    const auto span = static_cast<std::uint64_t>(high - low);
    return low + static_cast<int>(NextBits() % span);
}

} // namespace Engine
