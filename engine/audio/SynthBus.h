#pragma once
// A stereo mixing buffer at 44.1 kHz: voices are added into it, buses are mixed and delayed into
// each other, and the result becomes an AudioClip. FoldLoop turns a rendering whose last notes ring
// on past the loop's end into a seamless loop.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace Engine {

class SynthBus {
public:
    struct Gains {
        float left;
        float right;
    };
    // What RemoveDc remembers of the frames before, so that a rendering may be filtered a block at
    // a time with the same result as in one go.
    struct DcMemory {
        Gains lastIn{0.0f, 0.0f};
        Gains lastOut{0.0f, 0.0f};
    };
    // Constant-power panning: -1 all left, 0 centre (-3 dB each side), 1 all right.
    static Gains Pan(float pan, float gain = 1.0f);
    static std::size_t FramesFor(double seconds);
    static float GainOfDb(float decibels);

    // Adds `frames` samples of voice(i), i counting from 0, from frame `at` on. The last 2 ms are
    // faded to 0 so that a voice cut off at its end does not click.
    template <class F>
    void AddVoice(std::size_t at, std::size_t frames, Gains gains, F&& voice)
    {
        if (at >= Frames()) return;
        frames = std::min(frames, Frames() - at);
        const std::size_t fade = std::min<std::size_t>(frames, kVoiceFadeFrames);
        for (std::size_t i = 0; i < frames; ++i) {
            float s = voice(i);
            if (i + fade >= frames) s *= static_cast<float>(frames - 1 - i) / static_cast<float>(fade);
            left_[at + i] += s * gains.left;
            right_[at + i] += s * gains.right;
        }
    }

    explicit SynthBus(std::size_t frames);

    std::size_t Frames() const { return left_.size(); }
    // Frames past the end are dropped, so a voice may run over without checks.
    void Add(std::size_t frame, float value, Gains gains)
    {
        if (frame >= left_.size()) return;
        left_[frame] += value * gains.left;
        right_[frame] += value * gains.right;
    }
    void Add(std::size_t frame, float left, float right)
    {
        if (frame >= left_.size()) return;
        left_[frame] += left;
        right_[frame] += right;
    }
    // The same for a voice that sounds differently on each side: voice(i) returns Gains
    // {left, right} as the sample pair.
    template <class F>
    void AddStereoVoice(std::size_t at, std::size_t frames, F&& voice)
    {
        if (at >= Frames()) return;
        frames = std::min(frames, Frames() - at);
        const std::size_t fade = std::min<std::size_t>(frames, kVoiceFadeFrames);
        for (std::size_t i = 0; i < frames; ++i) {
            Gains s = voice(i);
            if (i + fade >= frames) {
                const float g = static_cast<float>(frames - 1 - i) / static_cast<float>(fade);
                s.left *= g;
                s.right *= g;
            }
            left_[at + i] += s.left;
            right_[at + i] += s.right;
        }
    }
    float Left(std::size_t frame) const { return left_[frame]; }
    float Right(std::size_t frame) const { return right_[frame]; }

    // Adds `other` (scaled) from frame `delay` on; `swap` crosses left and right (ping-pong echoes).
    void Mix(const SynthBus& other, Gains gains, std::size_t delay = 0, bool swap = false);
    void Mix(const SynthBus& other, float gain = 1.0f, std::size_t delay = 0, bool swap = false)
    {
        Mix(other, Gains{gain, gain}, delay, swap);
    }
    // Adds `other` (scaled) from its frame `from` on, at this bus's frame `delay`: the part of a
    // longer voice that falls into a block.
    void MixFrom(const SynthBus& other, std::size_t from, Gains gains, std::size_t delay);
    // Multiplies each frame by gain(frame); gain is called once per frame.
    template <class F>
    void Modulate(F&& gain)
    {
        for (std::size_t i = 0; i < left_.size(); ++i) {
            const float g = gain(i);
            left_[i] *= g;
            right_[i] *= g;
        }
    }
    void Scale(float gain);
    // Takes out any constant offset (a first-order high pass near 3 Hz); its memory dies out
    // within a tenth of a second, so it may run before FoldLoop.
    void RemoveDc();
    // The same for the next block of a longer rendering.
    void RemoveDc(DcMemory& memory);
    // Adds everything past `loopFrames` back onto the start, as often as it reaches, and keeps
    // `loopFrames` frames: what the loop sounds like on its second and every later time round.
    void FoldLoop(std::size_t loopFrames);
    void FadeIn(std::size_t frames);
    void FadeOut(std::size_t frames); // down to exactly 0 at the last frame
    // Leaves samples below `knee` alone and bends larger ones smoothly under 1.
    void SoftLimit(float knee);
    // The same for one sample (inline: the loop's master bends every sample of the clip with it).
    static float SoftLimited(float sample, float knee)
    {
        knee = std::clamp(knee, 0.0f, 0.99f);
        const float room = 1.0f - knee;
        const float a = std::abs(sample);
        if (a <= knee) return sample;
        const float bent = knee + room * std::tanh((a - knee) / room);
        return std::copysign(bent, sample);
    }
    float Peak() const;
    // Scales so that the peak is `peak` (nothing for a silent bus).
    void NormalizePeak(float peak);

    // Mono averages the two sides.
    std::shared_ptr<const AudioClip> ToClip(std::string name, bool mono) const;

private:
    static constexpr std::size_t kVoiceFadeFrames = 88;

    std::vector<float> left_;
    std::vector<float> right_;
};

} // namespace Engine
