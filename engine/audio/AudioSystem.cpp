#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <iterator>

#include "engine/audio/MixerDevice.h"

namespace Engine {

AudioSystem::AudioSystem(Mode mode) : recording_(mode == Mode::Null)
{
    if (mode == Mode::Device) opening_ = std::async(std::launch::async, [] { return MixerDevice::Open(); });
    events_.reserve(kMaximumEvents);
    freeChannels_.reserve(32);
}

AudioSystem::~AudioSystem() { Shutdown(); }

void AudioSystem::Shutdown()
{
    Device();
    device_.reset();
}

MixerDevice* AudioSystem::Device() const
{
    if (opening_.valid()) device_ = opening_.get();
    return device_.get();
}

void AudioSystem::SetSilenced(bool silenced)
{
    if (silenced == silenced_) return;
    silenced_ = silenced;
    if (MixerDevice* device = Device()) device->SetSilenced(silenced);
}

void AudioSystem::Prepare(const std::shared_ptr<const AudioClip>& clip)
{
    if (MixerDevice* device = Device()) device->Prepare(clip);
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
    if (MixerDevice* device = Device()) device->EnsureChannels(channelCount_);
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
    if (MixerDevice* device = Device()) device->Play(channel, clip, loop, volume);
}

void AudioSystem::HaltChannel(int channel)
{
    if (MixerDevice* device = Device()) device->Halt(channel);
}

bool AudioSystem::ChannelPlaying(int channel) const
{
    const MixerDevice* device = Device();
    return device && device->Playing(channel);
}

void AudioSystem::SetChannelVolume(int channel, float volume)
{
    if (MixerDevice* device = Device()) device->SetVolume(channel, volume);
}

void AudioSystem::Record(const AudioEvent& event)
{
    if (!recording_) return;
    if (events_.size() >= kMaximumEvents)
        events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(kMaximumEvents / 2));
    events_.push_back(event);
}

} // namespace Engine
