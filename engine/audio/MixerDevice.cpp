#include "engine/audio/MixerDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SharedLibrary.h"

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

// SDL_mixer and the decoders it brings (MIDI with its sound fonts, tracker modules, FLAC, MP3, Ogg,
// Opus, and their own sound servers) are opened when the device opens, on the audio worker: none
// of them is needed to show the first frame, and the tracker decoder builds its tables as it loads.
struct MixerDevice::Functions {
    decltype(&::Mix_AllocateChannels) Mix_AllocateChannels = nullptr;
    decltype(&::Mix_CloseAudio) Mix_CloseAudio = nullptr;
    decltype(&::Mix_FreeChunk) Mix_FreeChunk = nullptr;
    decltype(&::Mix_HaltChannel) Mix_HaltChannel = nullptr;
    decltype(&::Mix_MasterVolume) Mix_MasterVolume = nullptr;
    decltype(&::Mix_OpenAudioDevice) Mix_OpenAudioDevice = nullptr;
    decltype(&::Mix_PlayChannelTimed) Mix_PlayChannelTimed = nullptr;
    decltype(&::Mix_Playing) Mix_Playing = nullptr;
    decltype(&::Mix_QuickLoad_RAW) Mix_QuickLoad_RAW = nullptr;
    decltype(&::Mix_Volume) Mix_Volume = nullptr;

    bool BindFrom(SharedLibrary& library)
    {
        return library.Bind(Mix_AllocateChannels, "Mix_AllocateChannels") &&
               library.Bind(Mix_CloseAudio, "Mix_CloseAudio") && library.Bind(Mix_FreeChunk, "Mix_FreeChunk") &&
               library.Bind(Mix_HaltChannel, "Mix_HaltChannel") && library.Bind(Mix_MasterVolume, "Mix_MasterVolume") &&
               library.Bind(Mix_OpenAudioDevice, "Mix_OpenAudioDevice") &&
               library.Bind(Mix_PlayChannelTimed, "Mix_PlayChannelTimed") && library.Bind(Mix_Playing, "Mix_Playing") &&
               library.Bind(Mix_QuickLoad_RAW, "Mix_QuickLoad_RAW") && library.Bind(Mix_Volume, "Mix_Volume");
    }

    // The functions of the library of that soname, bound once for the life of the process, or
    // nullptr with `why` set when it cannot be opened or lacks one of them.
    static const Functions* Open(const char* soname, std::string& why)
    {
        struct Opened {
            explicit Opened(const char* name) : library(name) { bound = functions.BindFrom(library); }
            SharedLibrary library;
            Functions functions;
            bool bound = false;
        };
        static std::mutex mutex;
        static std::map<std::string, std::unique_ptr<Opened>, std::less<>> opened;
        const std::lock_guard lock(mutex);
        auto it = opened.find(soname);
        if (it == opened.end()) it = opened.emplace(soname, std::make_unique<Opened>(soname)).first;
        if (!it->second->bound) {
            why = it->second->library.Error();
            return nullptr;
        }
        return &it->second->functions;
    }
};

// The device takes the clips' own 16-bit samples: a stereo clip is played from its samples in
// place (the chunk holds the clip while it is prepared), a mono one from a stereo copy.
struct MixerDevice::Chunk {
    std::shared_ptr<const AudioClip> clip;
    std::vector<std::int16_t> stereo; // a mono clip's samples, doubled; empty for a stereo clip
    Mix_Chunk* chunk = nullptr;       // borrows the samples; freed before them
    const Functions* mix = nullptr;

    ~Chunk()
    {
        if (chunk) mix->Mix_FreeChunk(chunk); // also halts any channel still playing it
    }
};

MixerDevice::MixerDevice(const Functions& mix) : mix_(mix) {}

std::unique_ptr<MixerDevice> MixerDevice::Open(const char* library)
{
    if (DeviceInUse()) {
        Log::Warning("Audio device is already in use by another scene; this one plays no sound");
        return nullptr;
    }
    std::string why;
    const Functions* mix = Functions::Open(library, why);
    if (!mix) {
        Log::Warning("Audio mixer could not be loaded (" + why + "); the game runs without sound");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Audio could not start (") + SDL_GetError() + "); the game runs without sound");
        return nullptr;
    }
    if (mix->Mix_OpenAudioDevice(AudioClip::kSampleRate, AUDIO_S16SYS, kDeviceChannels, kBufferFrames, nullptr, 0) !=
        0) {
        Log::Warning(std::string("Audio device could not be opened (") + Mix_GetError() +
                     "); the game runs without sound");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    DeviceInUse() = true;
    Log::Info("Audio device opened: 44100 Hz stereo on " + DriverName());
    return std::unique_ptr<MixerDevice>(new MixerDevice(*mix));
}

void MixerDevice::ForgetThreadState() { SDL_TLSCleanup(); }

MixerDevice::~MixerDevice()
{
    mix_.Mix_HaltChannel(-1);
    chunks_.clear();
    mix_.Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    DeviceInUse() = false;
}

void MixerDevice::EnsureChannels(int count)
{
    if (count <= channels_) return;
    const int wanted = std::max({count, channels_ * 2, kFirstChannelBlock});
    channels_ = mix_.Mix_AllocateChannels(wanted);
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
    chunk->mix = &mix_;
    std::span<const std::int16_t> samples = clip->Pcm16();
    if (clip->Channels() != kDeviceChannels) {
        chunk->stereo.resize(samples.size() * 2);
        for (std::size_t i = 0; i < samples.size(); ++i) chunk->stereo[2 * i] = chunk->stereo[2 * i + 1] = samples[i];
        samples = chunk->stereo;
    }
    const auto bytes = static_cast<Uint32>(samples.size_bytes());
    // The mixer only reads a chunk's samples.
    chunk->chunk = mix_.Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(samples.data())), bytes);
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
    if (mix_.Mix_PlayChannelTimed(channel, chunk->chunk, loop ? -1 : 0, -1) < 0 && !reportedPlayFailure_) {
        reportedPlayFailure_ = true;
        Log::Warning("Sound " + clip->Name() + " could not be played (" + Mix_GetError() + ")");
    }
}

void MixerDevice::Halt(int channel)
{
    if (channel >= 0 && channel < channels_) mix_.Mix_HaltChannel(channel);
}

bool MixerDevice::Playing(int channel) const
{
    return channel >= 0 && channel < channels_ && mix_.Mix_Playing(channel) != 0;
}

void MixerDevice::SetVolume(int channel, float volume)
{
    if (channel < 0 || channel >= channels_) return;
    mix_.Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void MixerDevice::SetSilenced(bool silenced) { mix_.Mix_MasterVolume(silenced ? 0 : MIX_MAX_VOLUME); }

} // namespace Engine
