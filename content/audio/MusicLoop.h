#pragma once
// The background music: an upbeat loop in C major on the eight-bar progression C G Am F | C G F G
// (four-on-the-floor drums, an octave-bouncing bass, electric-piano off-beat chords over a soft
// pad, a plucked lead tune), arranged in four eight-bar sections: an intro without the tune, the
// tune, a breakdown without the kick drum where the tune thins to its long notes over held bass
// notes, and a last chorus with the tune doubled an octave up. 60 s at 128 beats a minute. The
// loop is rendered with its ringing tails wrapped onto its start, so it repeats without a seam.
// It is mixed a block at a time, so that no loop-long floating-point bus is ever held.
#include <cstddef>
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

    static constexpr std::size_t kBlockFrames = 8192;

    static std::shared_ptr<const Engine::AudioClip> Render(const GameSoundsTuning::Music& tuning);
    // The same mixed `blockFrames` (even) at a time; any block size gives the same clip to within one
    // 16-bit step a sample.
    static std::shared_ptr<const Engine::AudioClip> Render(const GameSoundsTuning::Music& tuning,
                                                           std::size_t blockFrames);
    // Seconds of one time round the loop at `tempo` beats per minute.
    static double LoopSeconds(double tempo) { return kBars * 4 * 60.0 / tempo; }
};

} // namespace Content
