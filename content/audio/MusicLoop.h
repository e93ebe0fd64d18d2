#pragma once
// The background music: an upbeat loop in C major on the eight-bar progression C G Am F | C G F G
// (four-on-the-floor drums, an octave-bouncing bass, electric-piano off-beat chords over a soft
// pad, a plucked lead tune), arranged in four eight-bar sections: an intro without the tune, the
// tune, a breakdown without the kick drum where the tune thins to its long notes over held bass
// notes, and a last chorus with the tune doubled an octave up. 60 s at 128 beats a minute. The
// loop is rendered with its ringing tails wrapped onto its start, so it repeats without a seam.
#include <memory>

#include "content/audio/GameSoundsTuning.h"
#include "engine/audio/AudioClip.h"

namespace Content {

class MusicLoop {
public:
    static constexpr const char* kClipName = "BGMusic";
    static constexpr int kSectionBars = 8;
    static constexpr int kSections = 4;
    static constexpr int kBars = kSectionBars * kSections;

    static std::shared_ptr<const Engine::AudioClip> Render(const GameSoundsTuning::Music& tuning);
    // Seconds of one time round the loop at `tempo` beats per minute.
    static double LoopSeconds(double tempo) { return kBars * 4 * 60.0 / tempo; }
};

} // namespace Content
