#pragma once
// One recorded call on an audio source: the audio system keeps these so that tests and scripted
// runs can check what sounded and when ("the kick played on frame 144, at 2.4 s").
#include <cstdint>
#include <string>

namespace Engine {

struct AudioEvent {
    enum class Kind { Play, Stop };

    Kind kind = Kind::Play;
    std::string source;        // name of the source's scene object
    std::string clip;          // name of the clip played or stopped (empty: none)
    std::int64_t frame = 0;    // GameTime::FrameCount() of the call
    double time = 0.0;         // scaled time of the call
    double unscaledTime = 0.0; // unscaled time of the call
    bool loop = false;         // Play: the sound loops
    float volume = 1.0f;       // Play: the source's volume
    bool wasPlaying = false;   // Stop: a sound was playing (a Play that restarts: one was cut off)
};

} // namespace Engine
