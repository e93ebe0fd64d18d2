/*
 * Turns samples into a clip and measures its loudness. The factories build through the
 * constructors, and float input passes through ToPcm16 into the 16-bit constructor, which checks
 * the layout and draws the id. Peak and Rms read the stored integers, so they report the rounded,
 * clamped signal.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>

namespace Engine {
namespace {

std::uint64_t NextClipId()
{
    // The atomic keeps ids distinct across threads; relaxed order is enough, as no other data is
    // published through it.
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

std::vector<std::int16_t> ToPcm16(const std::vector<float>& samples)
{
    std::vector<std::int16_t> out(samples.size());
    std::transform(samples.begin(), samples.end(), out.begin(), AudioClip::ToPcm16Sample);
    return out;
}

} // namespace

AudioClip::AudioClip(std::string name, int channels, std::vector<float> samples)
    : AudioClip(std::move(name), channels, ToPcm16(samples))
{}

AudioClip::AudioClip(std::string name, int channels, std::vector<std::int16_t> samples)
    : name_(std::move(name)), channels_(channels), samples_(std::move(samples)), id_(NextClipId())
{
    assert((channels_ == 1 || channels_ == 2) && "a clip is mono or stereo");
    assert(samples_.size() % static_cast<std::size_t>(channels_) == 0 && "samples come in whole frames");
}

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, int channels, std::vector<float> samples)
{
    return std::make_shared<const AudioClip>(std::move(name), channels, std::move(samples));
}

std::shared_ptr<const AudioClip> AudioClip::FromPcm16(std::string name, int channels, std::vector<std::int16_t> samples)
{
    return std::make_shared<const AudioClip>(std::move(name), channels, std::move(samples));
}

std::int16_t AudioClip::ToPcm16Sample(float value)
{
    if (!std::isfinite(value)) return 0;
    // 0.5 becomes 16384 and -1 becomes -32768, but 1 scales to 32768, one past the 16-bit range,
    // so the cap at 32767 must come before the cast.
    const float scaled = std::round(std::clamp(value, -1.0f, 1.0f) * 32768.0f);
    return static_cast<std::int16_t>(std::min(scaled, 32767.0f));
}

float AudioClip::Peak() const
{
    int peak = 0;
    // Widened to int first, as -32768 has no positive 16-bit counterpart; it gives a peak of
    // exactly 1.
    for (std::int16_t s : samples_) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return static_cast<float>(peak) / 32768.0f;
}

float AudioClip::Rms() const
{
    if (samples_.empty()) return 0.0f;
    double sum = 0.0;
    for (std::int16_t s : samples_) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples_.size())) / 32768.0);
}

} // namespace Engine
