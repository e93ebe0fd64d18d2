/*
 * Routes the sources' calls to a device that may still be opening on a worker thread. Device()
 * hands a finished device to TakeOver once; until then prepares and loops wait in lists that
 * TakeOver replays. Without a device, calls change only the bookkeeping here. Channel numbers and
 * the event log are kept apart from the device, so they work in both modes.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <chrono>
#include <iterator>

#include "engine/audio/MixerDevice.h"

namespace Engine {

AudioSystem::AudioSystem(Mode mode, DeviceWait wait) : wait_(wait), recording_(mode == Mode::Null)
{
    if (mode == Mode::Device)
        opening_ = std::async(std::launch::async, [] {
            std::unique_ptr<MixerDevice> device = MixerDevice::Open();
            // Clears what SDL keeps for this thread, so it comes after Open has used SDL and
            // before the thread ends.
            MixerDevice::ForgetThreadState();
            return device;
        });
    events_.reserve(kMaximumEvents);
    freeChannels_.reserve(32);
}

AudioSystem::~AudioSystem() { Shutdown(); }

void AudioSystem::ProcessInput() { Device(); }

void AudioSystem::Shutdown()
{
    // Waits for the worker and closes the device it returns at once. The future is then invalid,
    // so later calls find neither a device nor one opening and queue nothing.
    if (opening_.valid()) opening_.get();
    waitingPrepares_.clear();
    waitingLoops_.clear();
    device_.reset();
}

MixerDevice* AudioSystem::Device() const
{
    // get() empties the future, so the takeover happens once. With Join the zero wait only polls.
    if (opening_.valid() &&
        (wait_ == DeviceWait::Wait || opening_.wait_for(std::chrono::seconds(0)) == std::future_status::ready))
        TakeOver(opening_.get());
    return device_.get();
}

void AudioSystem::TakeOver(std::unique_ptr<MixerDevice> device) const
{
    device_ = std::move(device);
    if (device_) {
        device_->SetSilenced(silenced_);
        device_->EnsureChannels(channelCount_);
        for (const auto& clip : waitingPrepares_) device_->Prepare(clip);
        for (const WaitingLoop& loop : waitingLoops_) device_->Play(loop.channel, loop.clip, true, loop.volume);
    }
    waitingPrepares_.clear();
    waitingLoops_.clear();
}

void AudioSystem::SetSilenced(bool silenced)
{
    if (silenced == silenced_) return;
    silenced_ = silenced;
    if (MixerDevice* device = Device()) device->SetSilenced(silenced);
}

void AudioSystem::Prepare(const std::shared_ptr<const AudioClip>& clip)
{
    if (MixerDevice* device = Device())
        device->Prepare(clip);
    else if (DeviceOpening() && clip)
        waitingPrepares_.push_back(clip);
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
        // Never shrinks: with channels 0 to 2 handed out it is 3, the count the device must
        // provide.
        channel = channelCount_++;
    }
    if (MixerDevice* device = Device()) device->EnsureChannels(channelCount_);
    return channel;
}

void AudioSystem::ReleaseChannel(int channel)
{
    if (channel < 0) return;
    // Halted before the number can be reused, so the next owner inherits neither a sound nor a
    // waiting loop.
    HaltChannel(channel);
    freeChannels_.push_back(channel);
}

void AudioSystem::StartChannel(int channel, const std::shared_ptr<const AudioClip>& clip, bool loop, float volume)
{
    if (MixerDevice* device = Device()) {
        device->Play(channel, clip, loop, volume);
        return;
    }
    if (!DeviceOpening()) return;
    // One-shots clear the entry too: a loop waiting on channel 2 and then replaced by a one-shot
    // must not start at takeover.
    std::erase_if(waitingLoops_, [channel](const WaitingLoop& w) { return w.channel == channel; });
    if (loop && clip) waitingLoops_.push_back({channel, clip, volume});
}

void AudioSystem::HaltChannel(int channel)
{
    if (MixerDevice* device = Device())
        device->Halt(channel);
    else
        std::erase_if(waitingLoops_, [channel](const WaitingLoop& w) { return w.channel == channel; });
}

bool AudioSystem::ChannelPlaying(int channel) const
{
    const MixerDevice* device = Device();
    return device && device->Playing(channel);
}

void AudioSystem::SetChannelVolume(int channel, float volume)
{
    if (MixerDevice* device = Device()) {
        device->SetVolume(channel, volume);
        return;
    }
    for (WaitingLoop& w : waitingLoops_)
        if (w.channel == channel) w.volume = volume;
}

void AudioSystem::Record(const AudioEvent& event)
{
    if (!recording_) return;
    // At 4096 events the oldest 2048 go, and the new one makes 2049. The erase shifts the rest, so
    // a pointer from LastPlay must not be kept across a Record.
    if (events_.size() >= kMaximumEvents)
        events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(kMaximumEvents / 2));
    events_.push_back(event);
}

} // namespace Engine
