#include "engine/audio/MixerDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <span>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"

namespace Engine {
namespace {

constexpr int kDeviceChannels = 2;
constexpr int kBufferFrames = 1024; // about 23 ms: short enough that a kick lands on its frame
constexpr int kFirstChannelBlock = 16;

// SDL_mixer has one global output; a second device-backed scene at the same time runs silent.
bool& DeviceInUse()
{
    static bool inUse = false;
    return inUse;
}

std::string DriverName()
{
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? name : "unknown driver";
}

} // namespace

// The device takes the clips' own 16-bit samples: a stereo clip is played from its samples in
// place (the chunk holds the clip while it is prepared), a mono one from a stereo copy.
struct MixerDevice::Chunk {
    std::shared_ptr<const AudioClip> clip;
    std::vector<std::int16_t> stereo; // a mono clip's samples, doubled; empty for a stereo clip
    Mix_Chunk* chunk = nullptr;       // borrows the samples; freed before them

    ~Chunk()
    {
        if (chunk) Mix_FreeChunk(chunk); // also halts any channel still playing it
    }
};

MixerDevice::MixerDevice() = default;

std::unique_ptr<MixerDevice> MixerDevice::Open()
{
    if (DeviceInUse()) {
        Log::Warning("Audio device is already in use by another scene; this one plays no sound");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Audio could not start (") + SDL_GetError() + "); the game runs without sound");
        return nullptr;
    }
    if (Mix_OpenAudioDevice(AudioClip::kSampleRate, AUDIO_S16SYS, kDeviceChannels, kBufferFrames, nullptr, 0) != 0) {
        Log::Warning(std::string("Audio device could not be opened (") + Mix_GetError() +
                     "); the game runs without sound");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    DeviceInUse() = true;
    Log::Info("Audio device opened: 44100 Hz stereo on " + DriverName());
    return std::unique_ptr<MixerDevice>(new MixerDevice());
}

void MixerDevice::ForgetThreadState() { SDL_TLSCleanup(); }

MixerDevice::~MixerDevice()
{
    Mix_HaltChannel(-1);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    DeviceInUse() = false;
}

void MixerDevice::EnsureChannels(int count)
{
    if (count <= channels_) return;
    const int wanted = std::max({count, channels_ * 2, kFirstChannelBlock});
    channels_ = Mix_AllocateChannels(wanted);
}

MixerDevice::Chunk* MixerDevice::Find(const std::shared_ptr<const AudioClip>& clip)
{
    auto it = chunks_.find(clip->Id());
    return it == chunks_.end() ? nullptr : it->second.get();
}

void MixerDevice::DropExpired()
{
    // A clip only its chunk still holds is no longer the game's.
    std::erase_if(chunks_, [](const auto& entry) { return entry.second->clip.use_count() == 1; });
}

void MixerDevice::Prepare(const std::shared_ptr<const AudioClip>& clip)
{
    if (!clip || Find(clip)) return;
    DropExpired();
    auto chunk = std::make_unique<Chunk>();
    chunk->clip = clip;
    std::span<const std::int16_t> samples = clip->Pcm16();
    if (clip->Channels() != kDeviceChannels) {
        chunk->stereo.resize(samples.size() * 2);
        for (std::size_t i = 0; i < samples.size(); ++i) chunk->stereo[2 * i] = chunk->stereo[2 * i + 1] = samples[i];
        samples = chunk->stereo;
    }
    const auto bytes = static_cast<Uint32>(samples.size_bytes());
    // The mixer only reads a chunk's samples.
    chunk->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(samples.data())), bytes);
    if (!chunk->chunk) {
        Log::Warning("Sound " + clip->Name() + " could not be handed to the audio device (" + Mix_GetError() + ")");
        return;
    }
    chunks_.emplace(clip->Id(), std::move(chunk));
}

void MixerDevice::Play(int channel, const std::shared_ptr<const AudioClip>& clip, bool loop, float volume)
{
    Prepare(clip);
    Chunk* chunk = Find(clip);
    if (!chunk) return;
    EnsureChannels(channel + 1);
    SetVolume(channel, volume);
    if (Mix_PlayChannel(channel, chunk->chunk, loop ? -1 : 0) < 0 && !reportedPlayFailure_) {
        reportedPlayFailure_ = true;
        Log::Warning("Sound " + clip->Name() + " could not be played (" + Mix_GetError() + ")");
    }
}

void MixerDevice::Halt(int channel)
{
    if (channel >= 0 && channel < channels_) Mix_HaltChannel(channel);
}

bool MixerDevice::Playing(int channel) const
{
    return channel >= 0 && channel < channels_ && Mix_Playing(channel) != 0;
}

void MixerDevice::SetVolume(int channel, float volume)
{
    if (channel < 0 || channel >= channels_) return;
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void MixerDevice::SetSilenced(bool silenced) { Mix_MasterVolume(silenced ? 0 : MIX_MAX_VOLUME); }

} // namespace Engine
