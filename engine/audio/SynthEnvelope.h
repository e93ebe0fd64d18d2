#pragma once
// An attack-decay-sustain-release level, one sample at a time at 44.1 kHz. The attack rises in a
// straight line; decay and release fall exponentially, their times being the time to fall 60 dB.
#include <cstdint>
#include <limits>

namespace Engine {

class SynthEnvelope {
public:
    SynthEnvelope(float attack, float decay, float sustain, float release);
    // A struck sound: rises over `attack` seconds and dies away over `decay`, held or not.
    static SynthEnvelope Percussive(float attack, float decay) { return {attack, decay, 0.0f, decay}; }

    // The note is let go after `seconds`; before, or without a call, it is held.
    void SetGate(double seconds);
    float Next()
    {
        const std::int64_t n = position_++;
        if (n >= gateSample_) {
            level_ *= releaseFactor_;
        } else if (n < attackSamples_) {
            level_ = static_cast<float>(n + 1) / static_cast<float>(attackSamples_);
        } else {
            decayTarget_ *= decayFactor_;
            level_ = sustain_ + (1.0f - sustain_) * decayTarget_;
        }
        return level_;
    }
    // Fallen below -80 dB for good (released, or a struck sound with no sustain).
    bool Finished() const;
    // Seconds from the start until the release has fallen 60 dB (a held sound: never ends).
    double Length() const;

private:
    std::int64_t attackSamples_;
    float decayFactor_;
    float sustain_;
    float releaseFactor_;
    float releaseSeconds_;
    std::int64_t gateSample_ = std::numeric_limits<std::int64_t>::max();
    std::int64_t position_ = 0;
    float level_ = 0.0f;
    float decayTarget_ = 1.0f; // distance from the sustain level, multiplied down while decaying
};

} // namespace Engine
