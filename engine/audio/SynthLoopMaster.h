#pragma once
// Turns a loop rendered a block at a time into its seamless 16-bit clip without holding the whole
// rendering as floating point: the high pass that takes out any offset, the ringing tail folded
// onto the start, the peak brought to 1, a soft limit and the peak brought to its final level, as
// SynthBus::RemoveDc, FoldLoop, NormalizePeak, SoftLimit and NormalizePeak would do in one go.
// The loop's peak is known only once everything is rendered, so each block is kept meanwhile as
// 16-bit steps of its own size (its loudest sample full scale) in the clip's own memory, and
// mastered in place at the end. A quiet block keeps the same resolution as a loud one, and a
// sample comes out at most one 16-bit step from mastering the floating-point rendering at once.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SynthBus.h"

namespace Engine {

class SynthLoopMaster {
public:
    // `renderedFrames` (at least `loopFrames`) are fed; those past `loopFrames` ring on past the
    // loop's end and are added onto its start.
    SynthLoopMaster(std::size_t loopFrames, std::size_t renderedFrames, float knee, float peak);

    // The next block of the rendering, in order (filtered in place).
    void Take(SynthBus& block);
    // Once every rendered frame has been taken; the master is spent afterwards.
    std::shared_ptr<const AudioClip> ToClip(std::string name);

private:
    // Frames of the loop kept as 16-bit steps of `peak` / kFullScale.
    struct Stretch {
        std::size_t first;
        std::size_t frames;
        float peak;
    };
    static constexpr float kFullScale = 32767.0f;

    void Keep(const SynthBus& block, std::size_t from, std::size_t to);
    void Master(float toUnit, float toPeak);

    std::size_t loopFrames_;
    std::size_t renderedFrames_;
    float knee_;
    float peak_;
    std::size_t next_ = 0; // the frame the next block starts at
    SynthBus::DcMemory dc_;
    SynthBus head_; // the loop's start, until the tail has been added onto it
    std::vector<Stretch> stretches_;
    std::vector<std::int16_t> samples_;
};

} // namespace Engine
