#include "content/screens/LoopAudio.h"

#include <mutex>

#include "content/audio/GameSounds.h"
#include "content/screens/LoopTuning.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "game/ui/AudioController.h"

namespace Content {

namespace {

const GameSounds::Clips& SharedClips(const std::filesystem::path& contentFolder)
{
    static std::once_flag once;
    static GameSounds::Clips clips;
    std::call_once(once, [&] { clips = GameSounds::Load(contentFolder); });
    return clips;
}

Engine::AudioSource& AddSource(Engine::Scene& scene, Engine::SceneObject& parent, const char* name, float volume, bool loop)
{
    auto& source = scene.CreateObject(name, &parent).AddComponent<Engine::AudioSource>();
    source.SetVolume(volume);
    source.SetLoop(loop);
    return source;
}

} // namespace

void LoopAudio::Build(Engine::Scene& scene, Code::Game::AudioController& audio, const std::filesystem::path& contentFolder,
                      const LoopTuning& tuning)
{
    const GameSounds::Clips& clips = SharedClips(contentFolder);
    audio.BGMusic = clips.music;
    audio.Kick = clips.kick;
    audio.GrassHit = clips.grassHit;
    audio.Cheer = clips.cheer;
    audio.BGSource = &AddSource(scene, audio.Object(), "BGSource", tuning.musicVolume, true);
    audio.BounceEffectSource = &AddSource(scene, audio.Object(), "BounceEffectSource", tuning.effectsVolume, false);
    audio.CheerEffectSource = &AddSource(scene, audio.Object(), "CheerEffectSource", tuning.cheerVolume, false);
    if (Engine::AudioSystem* system = scene.GetSystem<Engine::AudioSystem>())
        for (const auto& clip : {clips.music, clips.kick, clips.grassHit, clips.cheer}) system->Prepare(clip);
}

} // namespace Content
