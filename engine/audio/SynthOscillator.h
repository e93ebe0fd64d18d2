#pragma once
// A phase-accumulating oscillator at 44.1 kHz. Saw and square have band-limited edges (polyBLEP),
// so bright notes do not alias into whistles; the triangle is plain (its harmonics fall fast).
// The per-sample path is inline: the sound recipes call it millions of times at start-up.
#include <algorithm>
#include <cmath>

namespace Engine {

class SynthOscillator {
public:
    enum class Wave { Sine, Triangle, Saw, Square };

    // `phase` in cycles [0, 1): where the wave starts (0: a sine and a triangle start at 0).
    explicit SynthOscillator(Wave wave = Wave::Sine, double phase = 0.0);

    // The next sample, in [-1, 1], of the wave at `frequency` Hz.
    float Next(double frequency)
    {
        const double increment = std::clamp(frequency * kSamplePeriod, 1e-9, 0.5);
        const float value = Shape(increment);
        phase_ += increment;
        if (phase_ >= 1.0) phase_ -= 1.0;
        return value;
    }
    // Square only: the part of a cycle spent high (0.5: a square wave).
    void SetPulseWidth(float width) { pulseWidth_ = std::clamp(width, 0.02f, 0.98f); }
    double Phase() const { return phase_; }

    // A sine of `phase` cycles from a table (fast; error below 1e-5).
    static float Sine(double phase)
    {
        auto whole = static_cast<long long>(phase);
        if (static_cast<double>(whole) > phase) --whole; // floor, without the library call
        const double position = (phase - static_cast<double>(whole)) * kTableSize;
        const auto index = static_cast<int>(position);
        const auto t = static_cast<float>(position - index);
        const float* table = SineTable();
        return table[index] + (table[index + 1] - table[index]) * t;
    }

private:
    static constexpr int kTableSize = 4096;
    static constexpr double kSamplePeriod = 1.0 / 44100.0;

    static const float* SineTable();

    // The residual that rounds off a unit step at phase 0 over one sample either side.
    static double PolyBlep(double t, double dt)
    {
        if (t < dt) {
            t /= dt;
            return t + t - t * t - 1.0;
        }
        if (t > 1.0 - dt) {
            t = (t - 1.0) / dt;
            return t * t + t + t + 1.0;
        }
        return 0.0;
    }

    float Shape(double increment) const
    {
        switch (wave_) {
        case Wave::Sine: return Sine(phase_);
        case Wave::Triangle: {
            double shifted = phase_ + 0.25;
            if (shifted >= 1.0) shifted -= 1.0;
            return static_cast<float>(1.0 - 4.0 * std::abs(shifted - 0.5));
        }
        case Wave::Saw: return static_cast<float>(2.0 * phase_ - 1.0 - PolyBlep(phase_, increment));
        case Wave::Square: {
            const double width = pulseWidth_;
            double fall = phase_ + 1.0 - width;
            if (fall >= 1.0) fall -= 1.0;
            const double value =
                (phase_ < width ? 1.0 : -1.0) + PolyBlep(phase_, increment) - PolyBlep(fall, increment);
            return static_cast<float>(value);
        }
        }
        return 0.0f;
    }

    Wave wave_;
    double phase_;
    float pulseWidth_ = 0.5f;
};

} // namespace Engine
