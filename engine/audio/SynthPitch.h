#pragma once
// Pitch helpers for the synthesiser: equal temperament, A4 (note 69) = 440 Hz.
#include <cmath>

namespace Engine {

struct SynthPitch {
    static double NoteHz(double note) { return 440.0 * std::exp2((note - 69.0) / 12.0); }
    static double Ratio(double semitones) { return std::exp2(semitones / 12.0); }
};

} // namespace Engine
