/*
 * Adds reverb to a bus while working at half its sample rate. RenderFrom averages frames in pairs,
 * feeds the same mono value to both sides and interpolates the results back; ProcessSide runs
 * damped combs in parallel, then all-passes in series. The delay lines and last_ carry over
 * between calls, so consecutive blocks continue one tail. Blocks before the last need an even
 * number of frames, since an odd one at the end is processed as a pair of its own.
 */
#include "engine/audio/SynthReverb.h"

#include <algorithm>
#include <cassert>

namespace Engine {
namespace {

// Delay lengths in samples at the reverb's 22.05 kHz: no common factors, so the echoes do not
// line up into a pitched ring. The right side is a little longer for width.
constexpr std::array<std::size_t, 6> kCombLengths = {557, 593, 641, 683, 719, 761};
constexpr std::array<std::size_t, 3> kAllPassLengths = {277, 221, 173};
constexpr std::size_t kRightSpread = 15;
constexpr float kAllPassFeedback = 0.5f;
constexpr float kInputGain = 0.12f;

} // namespace

// Size maps to a feedback of 0.70 to 0.97, below 1 so that the tail dies away, and damping to a
// filter weight of 0.05 to 0.65.
SynthReverb::SynthReverb(float size, float damping)
    : feedback_(0.70f + 0.27f * std::clamp(size, 0.0f, 1.0f)), damping_(0.05f + 0.6f * std::clamp(damping, 0.0f, 1.0f))
{
    std::size_t used = 0;
    // Lines sit end to end in one buffer, whose size is known only after the last is placed: the
    // first left comb takes 0 to 556, the first right one the next 572 cells.
    auto place = [&](Line& line, std::size_t length) {
        line.start = used;
        line.length = length;
        used += length;
    };
    for (std::size_t i = 0; i < kCombs; ++i) {
        place(left_.combs[i], kCombLengths[i]);
        place(right_.combs[i], kCombLengths[i] + kRightSpread);
    }
    for (std::size_t i = 0; i < kAllPasses; ++i) {
        place(left_.allPasses[i], kAllPassLengths[i]);
        place(right_.allPasses[i], kAllPassLengths[i] + kRightSpread / 2);
    }
    memory_.assign(used, 0.0f);
}

float SynthReverb::ProcessSide(Side& side, float input)
{
    float* memory = memory_.data();
    float sum = 0.0f;
    for (std::size_t i = 0; i < kCombs; ++i) {
        Line& line = side.combs[i];
        float& cell = memory[line.start + line.position];
        const float delayed = cell;
        // A one-pole low pass inside the feedback path: each trip round the comb loses more
        // treble, so high tones fade sooner than low ones.
        side.stores[i] = delayed * (1.0f - damping_) + side.stores[i] * damping_;
        cell = input + side.stores[i] * feedback_;
        if (++line.position == line.length) line.position = 0;
        sum += delayed;
    }
    for (Line& line : side.allPasses) {
        float& cell = memory[line.start + line.position];
        const float delayed = cell;
        // The cell must take the incoming sum before the sum is replaced by this stage's output,
        // which feeds the next all-pass.
        cell = sum + delayed * kAllPassFeedback;
        if (++line.position == line.length) line.position = 0;
        sum = delayed - sum;
    }
    return sum;
}

void SynthReverb::Render(const SynthBus& input, SynthBus& output, float wet)
{
    RenderFrom(
        input.Frames(), [&](std::size_t j) { return input.Left(j) + input.Right(j); }, output, wet);
}

void SynthReverb::Render(std::span<const float> sidesSummed, SynthBus& output, float wet)
{
    RenderFrom(
        sidesSummed.size(), [&](std::size_t j) { return sidesSummed[j]; }, output, wet);
}

void SynthReverb::RenderBlock(std::span<const float> sidesSummed, SynthBus& block, float wet)
{
    // A shorter input would feed silence into the middle of a longer rendering, and a longer one
    // would lose its end.
    assert(sidesSummed.size() == block.Frames());
    Render(sidesSummed, block, wet);
}

template <class Sum>
void SynthReverb::RenderFrom(std::size_t inputFrames, Sum&& sum, SynthBus& output, float wet)
{
    // Each pair of frames is averaged in, processed once, and the result drawn back out between
    // this pair's output and the next one's.
    float& lastLeft = last_.left;
    float& lastRight = last_.right;
    // The output's length sets how long this runs; once the input is used up, zeros go in and the
    // tail rings on. A pair is read before it is written, so input and output may be the same bus.
    for (std::size_t i = 0; i < output.Frames(); i += 2) {
        float in = 0.0f;
        for (std::size_t j = i; j < i + 2 && j < inputFrames; ++j) in += sum(j);
        in *= 0.5f * kInputGain;
        const float l = ProcessSide(left_, in) * wet;
        const float r = ProcessSide(right_, in) * wet;
        // The first frame of a pair lies halfway between the previous result and this one: after
        // 0.2, a result of 0.4 adds 0.3 and then 0.4.
        output.Add(i, 0.5f * (lastLeft + l), 0.5f * (lastRight + r));
        output.Add(i + 1, l, r);
        lastLeft = l;
        lastRight = r;
    }
}

} // namespace Engine
