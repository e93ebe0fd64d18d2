/*
 * Does the arithmetic on two float sides of equal length in which a sound is summed before it
 * becomes 16-bit. Mix and MixFrom add one bus into another at an offset; offset removal, folding,
 * fades, limiting and scaling rewrite the samples in place; ToClip copies them out and leaves the
 * bus as it was. Of these methods FoldLoop alone changes the length, and it resizes both sides
 * alike, because the loops take the length of both from Frames(), which asks only the left.
 */
#include "engine/audio/SynthBus.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

SynthBus::Gains SynthBus::Pan(float pan, float gain)
{
    // The clamped pan becomes an angle from 0 to a quarter turn, so the squares of the two gains
    // add up to gain squared: pan 0.5 gives about 0.383 left and 0.924 right.
    const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * std::numbers::pi / 4.0;
    return {static_cast<float>(std::cos(angle) * gain), static_cast<float>(std::sin(angle) * gain)};
}

std::size_t SynthBus::FramesFor(double seconds)
{
    return static_cast<std::size_t>(std::llround(std::max(0.0, seconds) * AudioClip::kSampleRate));
}

float SynthBus::GainOfDb(float decibels) { return std::pow(10.0f, decibels / 20.0f); }

SynthBus::SynthBus(std::size_t frames) : left_(frames, 0.0f), right_(frames, 0.0f) {}

void SynthBus::Mix(const SynthBus& other, Gains gains, std::size_t delay, bool swap)
{
    // Checked first because the sizes are unsigned: Frames() - delay would wrap to a huge count.
    // Past it, 80 frames mixed at delay 50 into a bus of 100 add only their first 50.
    if (delay >= Frames()) return;
    const std::size_t n = std::min(other.Frames(), Frames() - delay);
    const std::vector<float>& fromLeft = swap ? other.right_ : other.left_;
    const std::vector<float>& fromRight = swap ? other.left_ : other.right_;
    for (std::size_t i = 0; i < n; ++i) {
        left_[delay + i] += fromLeft[i] * gains.left;
        right_[delay + i] += fromRight[i] * gains.right;
    }
}

void SynthBus::MixFrom(const SynthBus& other, std::size_t from, Gains gains, std::size_t delay)
{
    if (delay >= Frames() || from >= other.Frames()) return;
    const std::size_t n = std::min(other.Frames() - from, Frames() - delay);
    for (std::size_t i = 0; i < n; ++i) {
        left_[delay + i] += other.left_[from + i] * gains.left;
        right_[delay + i] += other.right_[from + i] * gains.right;
    }
}

void SynthBus::Scale(float gain)
{
    for (float& s : left_) s *= gain;
    for (float& s : right_) s *= gain;
}

void SynthBus::RemoveDc()
{
    DcMemory memory;
    RemoveDc(memory);
}

void SynthBus::RemoveDc(DcMemory& memory)
{
    constexpr float kPole = 0.9995f;
    auto filter = [](std::vector<float>& side, float& lastIn, float& lastOut) {
        for (float& s : side) {
            // A constant input cancels against lastIn, leaving only the old output shrinking by
            // kPole: a steady 0.5 comes out as 0.5, 0.49975 and so on towards 0.
            const float out = s - lastIn + kPole * lastOut;
            lastIn = s;
            lastOut = out;
            s = out;
        }
    };
    filter(left_, memory.lastIn.left, memory.lastOut.left);
    filter(right_, memory.lastIn.right, memory.lastOut.right);
}

void SynthBus::FoldLoop(std::size_t loopFrames)
{
    // A loop of 0 frames must not reach the modulo below. A loop as long as the bus or longer has
    // no tail to fold and is padded with silence.
    if (loopFrames == 0 || loopFrames >= Frames()) {
        left_.resize(loopFrames, 0.0f);
        right_.resize(loopFrames, 0.0f);
        return;
    }
    // With a loop of 4 in a bus of 10, frames 4 and 8 land on 0, and 5 and 9 on 1. Targets lie
    // below loopFrames and sources do not, so no source changes before it is read.
    for (std::size_t i = loopFrames; i < Frames(); ++i) {
        left_[i % loopFrames] += left_[i];
        right_[i % loopFrames] += right_[i];
    }
    left_.resize(loopFrames);
    right_.resize(loopFrames);
}

void SynthBus::FadeIn(std::size_t frames)
{
    const std::size_t n = std::min(frames, Frames());
    for (std::size_t i = 0; i < n; ++i) {
        // Dividing by n rather than n - 1 lets the untouched frame n carry on the line: 4 frames
        // get 0, 0.25, 0.5 and 0.75.
        const float g = static_cast<float>(i) / static_cast<float>(n);
        left_[i] *= g;
        right_[i] *= g;
    }
}

void SynthBus::FadeOut(std::size_t frames)
{
    const std::size_t n = std::min(frames, Frames());
    if (n == 0) return;
    const std::size_t start = Frames() - n;
    for (std::size_t i = 0; i < n; ++i) {
        // Dividing by n - 1 puts the last factor at exactly 0: 5 frames get 1, 0.75, 0.5, 0.25 and
        // 0. A single frame would divide 0 by 0, so it is set to 0 directly.
        const float g = n == 1 ? 0.0f : 1.0f - static_cast<float>(i) / static_cast<float>(n - 1);
        left_[start + i] *= g;
        right_[start + i] *= g;
    }
}

void SynthBus::SoftLimit(float knee)
{
    auto bend = [&](float s) { return SoftLimited(s, knee); };
    std::transform(left_.begin(), left_.end(), left_.begin(), bend);
    std::transform(right_.begin(), right_.end(), right_.begin(), bend);
}

float SynthBus::Peak() const
{
    float peak = 0.0f;
    for (float s : left_) peak = std::max(peak, std::abs(s));
    for (float s : right_) peak = std::max(peak, std::abs(s));
    return peak;
}

void SynthBus::NormalizePeak(float peak)
{
    const float current = Peak();
    if (current > 0.0f) Scale(peak / current);
}

std::shared_ptr<const AudioClip> SynthBus::ToClip(std::string name, bool mono) const
{
    std::vector<std::int16_t> samples;
    if (mono) {
        samples.resize(Frames());
        for (std::size_t i = 0; i < Frames(); ++i) samples[i] = AudioClip::ToPcm16Sample(0.5f * (left_[i] + right_[i]));
        return AudioClip::FromPcm16(std::move(name), 1, std::move(samples));
    }
    samples.resize(Frames() * 2);
    for (std::size_t i = 0; i < Frames(); ++i) {
        samples[2 * i] = AudioClip::ToPcm16Sample(left_[i]);
        samples[2 * i + 1] = AudioClip::ToPcm16Sample(right_[i]);
    }
    return AudioClip::FromPcm16(std::move(name), 2, std::move(samples));
}

} // namespace Engine
