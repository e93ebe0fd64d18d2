#pragma once
// The background music: an upbeat eight-bar loop (four-on-the-floor drums, an octave-bouncing
// bass, electric-piano off-beat chords over a soft pad, a plucked lead tune) in C major,
// C G Am F | C G F G. The loop is rendered with its ringing tails wrapped onto its start, so it
// repeats without a seam.
#include <memory>

#include "content/audio/GameSoundsTuning.h"
#include "engine/audio/AudioClip.h"

namespace Content {

class MusicLoop {
public:
    static constexpr const char* kClipName = "BGMusic";
    static constexpr int kBars = 8;

    static std::shared_ptr<const Engine::AudioClip> Render(const GameSoundsTuning::Music& tuning);
    // Seconds of one time round the loop at `tempo` beats per minute.
    static double LoopSeconds(double tempo) { return kBars * 4 * 60.0 / tempo; }
};

} // namespace Content
