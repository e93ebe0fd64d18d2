#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <iterator>

#include "engine/audio/MixerDevice.h"

namespace Engine {

AudioSystem::AudioSystem(Mode mode) : recording_(mode == Mode::Null)
{
    if (mode == Mode::Device) device_ = MixerDevice::Open();
    events_.reserve(kMaximumEvents);
    freeChannels_.reserve(32);
}

AudioSystem::~AudioSystem() { Shutdown(); }

void AudioSystem::Shutdown() { device_.reset(); }

void AudioSystem::SetSilenced(bool silenced)
{
    if (silenced == silenced_) return;
    silenced_ = silenced;
    if (device_) device_->SetSilenced(silenced);
}

void AudioSystem::Prepare(const std::shared_ptr<const AudioClip>& clip)
{
    if (device_) device_->Prepare(clip);
}

int AudioSystem::CountPlays(std::string_view clip) const
{
    return static_cast<int>(std::count_if(events_.begin(), events_.end(), [&](const AudioEvent& e) {
        return e.kind == AudioEvent::Kind::Play && e.clip == clip;
    }));
}

const AudioEvent* AudioSystem::LastPlay(std::string_view clip) const
{
    auto it = std::find_if(events_.rbegin(), events_.rend(),
                           [&](const AudioEvent& e) { return e.kind == AudioEvent::Kind::Play && e.clip == clip; });
    return it == events_.rend() ? nullptr : &*it;
}

int AudioSystem::AcquireChannel()
{
    int channel;
    if (!freeChannels_.empty()) {
        channel = freeChannels_.back();
        freeChannels_.pop_back();
    } else {
        channel = channelCount_++;
    }
    if (device_) device_->EnsureChannels(channelCount_);
    return channel;
}

void AudioSystem::ReleaseChannel(int channel)
{
    if (channel < 0) return;
    HaltChannel(channel);
    freeChannels_.push_back(channel);
}

void AudioSystem::StartChannel(int channel, const std::shared_ptr<const AudioClip>& clip, bool loop, float volume)
{
    if (device_) device_->Play(channel, clip, loop, volume);
}

void AudioSystem::HaltChannel(int channel)
{
    if (device_) device_->Halt(channel);
}

bool AudioSystem::ChannelPlaying(int channel) const { return device_ && device_->Playing(channel); }

void AudioSystem::SetChannelVolume(int channel, float volume)
{
    if (device_) device_->SetVolume(channel, volume);
}

void AudioSystem::Record(const AudioEvent& event)
{
    if (!recording_) return;
    if (events_.size() >= kMaximumEvents)
        events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(kMaximumEvents / 2));
    events_.push_back(event);
}

} // namespace Engine
