#pragma once
// A sound: PCM samples at 44.1 kHz, mono or stereo, made by code (the synthesiser) or read from a
// WAV file. Samples are kept as interleaved 16-bit PCM, the form the audio device plays in place:
// half the memory of floats, and a clip normalised near full scale keeps its rounding noise more
// than 90 dB below its peak. Values read back as floats in [-1, 1).
// Clips are immutable once made and shared between sources as std::shared_ptr<const AudioClip>.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine {

class AudioClip {
public:
    static constexpr int kSampleRate = 44100;

    // `samples` are interleaved frames of `channels` (1 or 2) values; values outside [-1, 1] are
    // clamped and non-finite values become 0, so a clip never carries a sample the device can't take.
    AudioClip(std::string name, int channels, std::vector<float> samples);
    AudioClip(std::string name, int channels, std::vector<std::int16_t> samples);

    static std::shared_ptr<const AudioClip> Create(std::string name, int channels, std::vector<float> samples);
    static std::shared_ptr<const AudioClip> FromPcm16(std::string name, int channels,
                                                      std::vector<std::int16_t> samples);
    // One float sample as 16-bit PCM: rounded to the nearest step, clamped, non-finite as 0.
    static std::int16_t ToPcm16Sample(float value);
    static float FromPcm16Sample(std::int16_t value) { return static_cast<float>(value) / 32768.0f; }

    const std::string& Name() const { return name_; }
    int Channels() const { return channels_; }
    int SampleRate() const { return kSampleRate; }
    std::size_t FrameCount() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    double Length() const { return static_cast<double>(FrameCount()) / kSampleRate; } // seconds
    std::span<const std::int16_t> Pcm16() const { return samples_; }
    float Sample(std::size_t frame, int channel) const
    {
        return FromPcm16Sample(
            samples_[frame * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(channel)]);
    }

    float Peak() const; // largest absolute sample
    float Rms() const;  // over every channel

    // Unique for the life of the program: device caches key their converted copies by it.
    std::uint64_t Id() const { return id_; }

private:
    std::string name_;
    int channels_;
    std::vector<std::int16_t> samples_;
    std::uint64_t id_;
};

} // namespace Engine
