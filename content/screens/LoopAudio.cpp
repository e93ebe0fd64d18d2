#include "content/screens/LoopAudio.h"

#include <future>
#include <mutex>
#include <system_error>

#include "content/audio/GameSounds.h"
#include "content/screens/LoopTuning.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "game/core/AudioController.h"

namespace Content {

namespace {

std::shared_future<GameSounds::Clips> SharedClips(const std::filesystem::path& contentFolder)
{
    static std::once_flag once;
    static std::shared_future<GameSounds::Clips> clips;
    std::call_once(once, [&] {
        auto work = [folder = contentFolder] { return GameSounds::Load(folder); };
        try {
            clips = std::async(std::launch::async, work).share();
        } catch (const std::system_error&) { // no thread to spare: made when first asked for
            clips = std::async(std::launch::deferred, work).share();
        }
    });
    return clips;
}

Engine::AudioSource& AddSource(Engine::Scene& scene, Engine::SceneObject& parent, const char* name, float volume,
                               bool loop)
{
    auto& source = scene.CreateObject(name, &parent).AddComponent<Engine::AudioSource>();
    source.SetVolume(volume);
    source.SetLoop(loop);
    return source;
}

} // namespace

void LoopAudio::Build(Engine::Scene& scene, Code::Game::AudioController& audio,
                      const std::filesystem::path& contentFolder, const LoopTuning& tuning)
{
    SharedClips(contentFolder);
    audio.BGSource = &AddSource(scene, audio.Object(), "BGSource", tuning.musicVolume, true);
    audio.BounceEffectSource = &AddSource(scene, audio.Object(), "BounceEffectSource", tuning.effectsVolume, false);
    audio.CheerEffectSource = &AddSource(scene, audio.Object(), "CheerEffectSource", tuning.cheerVolume, false);
}

void LoopAudio::StartMaking(const std::filesystem::path& contentFolder) { SharedClips(contentFolder); }

void LoopAudio::AttachClips(Engine::Scene& scene, Code::Game::AudioController& audio,
                            const std::filesystem::path& contentFolder)
{
    const GameSounds::Clips& clips = SharedClips(contentFolder).get();
    audio.BGMusic = clips.music;
    audio.Kick = clips.kick;
    audio.GrassHit = clips.grassHit;
    audio.Cheer = clips.cheer;
    if (Engine::AudioSystem* system = scene.GetSystem<Engine::AudioSystem>())
        for (const auto& clip : {clips.music, clips.kick, clips.grassHit, clips.cheer}) system->Prepare(clip);
}

} // namespace Content
