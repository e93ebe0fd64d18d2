#pragma once
// The scene's audio output: an EngineSystem that owns the sound device and the mixer channels of
// the audio sources. Two modes:
//   Device  plays through the sound card (the game in a window). If the device cannot be opened,
//           a warning is logged and the system carries on silent, like Null. The device opens on
//           a worker thread from the system's creation on (a machine without a sound server can
//           take a tenth of a second to say so). With DeviceWait::Wait the first call that needs
//           it waits for it; with DeviceWait::Join the system carries on as without a device and
//           takes the device over in the first frame (or call) after it opened, starting then the
//           loops that are playing (the menu music among them); a one-shot sound played meanwhile
//           is not heard, as heard late it would no longer match what made it. Opening the device
//           also opens the mixer library, so none of it is loaded before the first frame.
//   Null    plays nothing (headless runs and tests). Sources still report IsPlaying from their
//           clip's length on the unscaled clock, as a real device would.
// In Null mode every Play and Stop on a source is recorded with its frame and times (Events()),
// so a test can check that the kick sounded at 2.4 s. Recording can be switched for either mode.
//
// Add it before the scene is loaded: scene.AddSystem<Engine::AudioSystem>(AudioSystem::Mode::Null).
// It takes no part in the frame stages; sources call it when they play and stop.
#include <cstdint>
#include <future>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEvent.h"
#include "engine/core/EngineSystem.h"

namespace Engine {

class MixerDevice;

class AudioSystem : public EngineSystem {
public:
    enum class Mode { Null, Device };
    enum class DeviceWait { Wait, Join };

    explicit AudioSystem(Mode mode = Mode::Null, DeviceWait wait = DeviceWait::Wait);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // True while a sound device is open (Device mode and the device opened).
    bool HasDevice() const { return Device() != nullptr; }

    // Converts a clip to the device format ahead of its first play (no-op without a device), so
    // that playing it later allocates nothing.
    void Prepare(const std::shared_ptr<const AudioClip>& clip);

    bool Recording() const { return recording_; }
    void SetRecording(bool recording) { recording_ = recording; }
    // The most recent calls, oldest first; the oldest half is dropped past kMaximumEvents.
    const std::vector<AudioEvent>& Events() const { return events_; }
    void ClearEvents() { events_.clear(); }
    int CountPlays(std::string_view clip) const;
    const AudioEvent* LastPlay(std::string_view clip) const; // nullptr: never played

    // Silences the whole output while the window is minimised; sources keep playing unheard, so
    // nothing is lost or restarted when it comes back.
    void SetSilenced(bool silenced);
    bool Silenced() const { return silenced_; }

    // Takes over the device once it has opened (DeviceWait::Join). Runs in the frame's input
    // stage.
    void ProcessInput() override;
    // Closes the device; sources go silent.
    void Shutdown() override;

    static constexpr std::size_t kMaximumEvents = 4096;

    // Engine side, used by AudioSource: one channel per source, held until the source is destroyed.
    int AcquireChannel();
    void ReleaseChannel(int channel);
    void StartChannel(int channel, const std::shared_ptr<const AudioClip>& clip, bool loop, float volume);
    void HaltChannel(int channel);
    bool ChannelPlaying(int channel) const;
    void SetChannelVolume(int channel, float volume);
    void Record(const AudioEvent& event);

private:
    // A loop started before the device was taken over.
    struct WaitingLoop {
        int channel;
        std::shared_ptr<const AudioClip> clip;
        float volume;
    };

    // The open device, or nullptr; takes over the device that opened meanwhile (waits for it
    // with DeviceWait::Wait).
    MixerDevice* Device() const;
    void TakeOver(std::unique_ptr<MixerDevice> device) const;
    bool DeviceOpening() const { return opening_.valid(); }

    mutable std::future<std::unique_ptr<MixerDevice>> opening_;
    mutable std::unique_ptr<MixerDevice> device_;
    DeviceWait wait_;
    // What the device is given when it is taken over.
    mutable std::vector<std::shared_ptr<const AudioClip>> waitingPrepares_;
    mutable std::vector<WaitingLoop> waitingLoops_;
    std::vector<int> freeChannels_;
    int channelCount_ = 0;
    bool recording_;
    bool silenced_ = false;
    std::vector<AudioEvent> events_;
};

} // namespace Engine
