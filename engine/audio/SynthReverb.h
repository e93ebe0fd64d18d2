#pragma once
// A stereo room reverb for rendering: parallel damped feedback delays into a chain of all-pass
// diffusers, with different delay lengths on each side for width. It runs at half the sample
// rate (a reverb tail carries nothing above 11 kHz worth the cost) and is interpolated back up.
#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "engine/audio/SynthBus.h"

namespace Engine {

class SynthReverb {
public:
    // size 0..1: a small room to a hall (longer tail); damping 0..1: a brighter to a darker tail.
    SynthReverb(float size, float damping);

    // Adds the wet signal of `input` (scaled by `wet`) into `output`, as far as `output` reaches,
    // starting at frame 0; the tail keeps ringing into the frames after `input` ends.
    void Render(const SynthBus& input, SynthBus& output, float wet);
    // The same for an input kept as one track of its two sides summed (half the memory of a bus:
    // the reverb hears both sides as one).
    void Render(std::span<const float> sidesSummed, SynthBus& output, float wet);
    // Renders a long input a block at a time, with the same result as in one go: `block` holds the
    // frames after the previous call's, `sidesSummed` their input (as long as `block`). Every block
    // but the last has an even number of frames.
    void RenderBlock(std::span<const float> sidesSummed, SynthBus& block, float wet);

private:
    static constexpr std::size_t kCombs = 6;
    static constexpr std::size_t kAllPasses = 3;

    struct Line {
        std::size_t start = 0; // offset into the shared delay memory
        std::size_t length = 0;
        std::size_t position = 0;
    };
    struct Side {
        std::array<Line, kCombs> combs{};
        std::array<float, kCombs> stores{};
        std::array<Line, kAllPasses> allPasses{};
    };

    float ProcessSide(Side& side, float input);
    // sum(j): frame j's two input sides added.
    template <class Sum>
    void RenderFrom(std::size_t inputFrames, Sum&& sum, SynthBus& output, float wet);

    std::vector<float> memory_;
    Side left_;
    Side right_;
    SynthBus::Gains last_{0.0f, 0.0f}; // the last output pair, for the half-rate interpolation
    float feedback_;
    float damping_;
};

} // namespace Engine
