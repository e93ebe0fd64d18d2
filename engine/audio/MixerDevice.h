#pragma once
// Engine-internal: the SDL_mixer output device behind AudioSystem. Holds the device-format copies
// of the clips it has played and gives each audio source a mixer channel of its own.
// Included only by engine/audio sources; it names no SDL type. The mixer library is opened by the
// first Open, not when the game starts.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/audio/AudioClip.h"

namespace Engine {

class MixerDevice {
public:
    static constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";

    // Opens the mixer library of that soname, then the default output (44.1 kHz, 16-bit stereo:
    // the clips play from their own samples). On failure (no such library, no sound driver, no
    // device) logs why and returns nullptr. Runs on any one thread at a time.
    static std::unique_ptr<MixerDevice> Open(const char* library = kLibrary);
    // Frees what the audio library keeps for the calling thread (its last error text): a worker
    // thread that opened the device calls it before it ends.
    static void ForgetThreadState();
    ~MixerDevice();
    MixerDevice(const MixerDevice&) = delete;
    MixerDevice& operator=(const MixerDevice&) = delete;

    // Channels [0, count) exist afterwards.
    void EnsureChannels(int count);
    // Converts the clip to the device format once; later plays reuse the copy.
    void Prepare(const std::shared_ptr<const AudioClip>& clip);
    void Play(int channel, const std::shared_ptr<const AudioClip>& clip, bool loop, float volume);
    void Halt(int channel);
    bool Playing(int channel) const;
    void SetVolume(int channel, float volume);
    // Every channel silent (the master volume at 0), or back at full master volume.
    void SetSilenced(bool silenced);

private:
    struct Chunk;
    struct Functions;
    explicit MixerDevice(const Functions& mix);
    Chunk* Find(const std::shared_ptr<const AudioClip>& clip);
    void DropExpired();

    const Functions& mix_;
    std::unordered_map<std::uint64_t, std::unique_ptr<Chunk>> chunks_;
    int channels_ = 0;
    bool reportedPlayFailure_ = false;
};

} // namespace Engine
