/*
 * Holds a sound's samples and converts them between floats and 16-bit PCM. Both factories end in
 * the constructor, which cleans every sample and draws a fresh id. The level and conversion
 * methods can therefore rely on finite values in [-1, 1].
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>

namespace Engine {
namespace {

// Relaxed order is enough, since only the uniqueness of the number matters. Counting starts at 1.
std::uint64_t NextClipId()
{
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

float Sanitised(float value)
{
    // Must come before the clamp, which would let a NaN through; infinities become 0, not full
    // scale.
    if (!std::isfinite(value)) return 0.0f;
    return std::clamp(value, -1.0f, 1.0f);
}

} // namespace

AudioClip::AudioClip(std::string name, int channels, std::vector<float> samples)
    : name_(std::move(name)), channels_(channels), samples_(std::move(samples)), id_(NextClipId())
{
    assert((channels_ == 1 || channels_ == 2) && "a clip is mono or stereo");
    assert(samples_.size() % static_cast<std::size_t>(channels_) == 0 && "samples come in whole frames");
    std::transform(samples_.begin(), samples_.end(), samples_.begin(), Sanitised);
}

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, int channels, std::vector<float> samples)
{
    return std::make_shared<const AudioClip>(std::move(name), channels, std::move(samples));
}

std::shared_ptr<const AudioClip> AudioClip::FromPcm16(std::string name, int channels,
                                                      std::span<const std::int16_t> samples)
{
    std::vector<float> values(samples.size());
    // Dividing by a power of two is exact in float, so ToPcm16 gives back the same integers.
    std::transform(samples.begin(), samples.end(), values.begin(),
                   [](std::int16_t s) { return static_cast<float>(s) / 32768.0f; });
    return Create(std::move(name), channels, std::move(values));
}

float AudioClip::Peak() const
{
    float peak = 0.0f;
    for (float s : samples_) peak = std::max(peak, std::abs(s));
    return peak;
}

float AudioClip::Rms() const
{
    // Avoids dividing zero by zero for an empty clip.
    if (samples_.empty()) return 0.0f;
    double sum = 0.0;
    for (float s : samples_) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples_.size())));
}

std::vector<std::int16_t> AudioClip::ToPcm16() const
{
    std::vector<std::int16_t> out(samples_.size());
    std::transform(samples_.begin(), samples_.end(), out.begin(), [](float s) {
        const float scaled = std::round(s * 32768.0f);
        // 1.0 scales to 32768, one above the 16-bit maximum, and is held at 32767.
        return static_cast<std::int16_t>(std::clamp(scaled, -32768.0f, 32767.0f));
    });
    return out;
}

} // namespace Engine
