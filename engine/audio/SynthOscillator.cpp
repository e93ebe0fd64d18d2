/*
 * Sets an oscillator's starting phase and builds, on first use, the sine table shared by all
 * oscillators.
 */
#include "engine/audio/SynthOscillator.h"

#include <array>
#include <numbers>

#include "engine/audio/AudioClip.h"

namespace Engine {

static_assert(AudioClip::kSampleRate == 44100, "the oscillator's sample period is 1 / 44100 s");

// Wraps into [0, 1): 1.25 and -0.75 both start at 0.25.
SynthOscillator::SynthOscillator(Wave wave, double phase) : wave_(wave), phase_(phase - std::floor(phase)) {}

const float* SynthOscillator::SineTable()
{
    static const auto table = [] {
        // The extra last entry lets Sine read index + 1 from the final step.
        std::array<float, kTableSize + 1> t{};
        for (int i = 0; i <= kTableSize; ++i)
            t[static_cast<std::size_t>(i)] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / kTableSize));
        return t;
    }();
    return table.data();
}

} // namespace Engine
