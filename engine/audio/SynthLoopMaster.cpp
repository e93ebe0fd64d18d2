/*
 * Take filters each block and splits it three ways: frames the tail will still reach go into the
 * floating-point head, the rest of the loop goes through Keep into 16-bit steps, and frames past
 * the loop's end are added onto the head. ToClip finds the peak over the head and the stretches,
 * and Master levels both into samples_. Blocks must follow each other without gaps, since next_
 * alone says where each one belongs.
 */
#include "engine/audio/SynthLoopMaster.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace Engine {

// The head is as long as the tail but at most the whole loop: a loop of 1000 frames rendered to
// 1300 has a head of 300, one rendered to 2500 a head of 1000.
SynthLoopMaster::SynthLoopMaster(std::size_t loopFrames, std::size_t renderedFrames, float knee, float peak)
    : loopFrames_(loopFrames), renderedFrames_(renderedFrames), knee_(knee), peak_(peak),
      head_(std::min(loopFrames, renderedFrames - loopFrames)), samples_(2 * loopFrames, 0)
{
    assert(loopFrames > 0 && renderedFrames >= loopFrames);
}

void SynthLoopMaster::Take(SynthBus& block)
{
    block.RemoveDc(dc_);
    // Frames past renderedFrames_ are ignored; the inner min keeps the unsigned subtraction from
    // wrapping once next_ has gone beyond it.
    const std::size_t frames = std::min(block.Frames(), renderedFrames_ - std::min(next_, renderedFrames_));
    // The frames before the head's end and past the loop's end are added up in the head; the
    // ones between them are final but for the level.
    const std::size_t keepFrom = std::clamp(head_.Frames(), next_, next_ + frames) - next_;
    // With a loop of 1000 and a head of 300, a 512-frame block at 256 gives its first 44 frames to
    // the head and keeps the rest; the next one, at 768, keeps 232 and folds what follows onto the
    // start.
    const std::size_t keepTo = std::clamp(loopFrames_, next_, next_ + frames) - next_;
    for (std::size_t i = 0; i < keepFrom; ++i) head_.Add(next_ + i, block.Left(i), block.Right(i));
    if (keepFrom < keepTo) Keep(block, keepFrom, keepTo);
    for (std::size_t i = keepTo; i < frames; ++i) head_.Add((next_ + i) % loopFrames_, block.Left(i), block.Right(i));
    next_ += block.Frames();
}

void SynthLoopMaster::Keep(const SynthBus& block, std::size_t from, std::size_t to)
{
    float peak = 0.0f;
    for (std::size_t i = from; i < to; ++i) peak = std::max({peak, std::abs(block.Left(i)), std::abs(block.Right(i))});
    const std::size_t first = next_ + from;
    stretches_.push_back(Stretch{first, to - from, peak});
    if (peak == 0.0f) return; // the samples are 0 already
    const float toSteps = kFullScale / peak;
    auto steps = [&](float s) {
        return static_cast<std::int16_t>(std::clamp(std::nearbyint(s * toSteps), -kFullScale, kFullScale));
    };
    for (std::size_t i = from; i < to; ++i) {
        const std::size_t at = 2 * (next_ + i);
        samples_[at] = steps(block.Left(i));
        samples_[at + 1] = steps(block.Right(i));
    }
}

std::shared_ptr<const AudioClip> SynthLoopMaster::ToClip(std::string name)
{
    assert(next_ >= renderedFrames_ && "every rendered frame is taken before the clip is made");
    float measured = head_.Peak();
    for (const Stretch& s : stretches_) measured = std::max(measured, s.peak);
    if (measured > 0.0f) {
        // With a knee of 0.8 the loudest sample, brought to 1, bends to about 0.952, so a final
        // peak of 0.9 takes a factor of about 0.945.
        const float toUnit = 1.0f / measured;
        // The limit bends every sample the same way by its size, so the loudest stays loudest.
        Master(toUnit, peak_ / std::abs(SynthBus::SoftLimited(measured * toUnit, knee_)));
    }
    head_ = SynthBus(0);
    stretches_.clear();
    return AudioClip::FromPcm16(std::move(name), 2, std::move(samples_));
}

void SynthLoopMaster::Master(float toUnit, float toPeak)
{
    auto pcm = [&](float sample) {
        return AudioClip::ToPcm16Sample(SynthBus::SoftLimited(sample * toUnit, knee_) * toPeak);
    };
    for (const Stretch& s : stretches_) {
        const float step = s.peak / kFullScale;
        for (std::size_t i = 2 * s.first; i < 2 * (s.first + s.frames); ++i)
            samples_[i] = pcm(static_cast<float>(samples_[i]) * step);
    }
    // The head fills the start of samples_, which Keep left at 0 because kept frames begin where
    // the head ends.
    for (std::size_t f = 0; f < head_.Frames(); ++f) {
        samples_[2 * f] = pcm(head_.Left(f));
        samples_[2 * f + 1] = pcm(head_.Right(f));
    }
}

} // namespace Engine
