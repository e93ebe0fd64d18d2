/*
 * Makes the sound clips once per process and gets them into a scene's audio controller. Everything
 * goes through one shared future: Build starts the work and adds the sources, and AttachClips
 * later reads the result or polls it. When the clips are not ready and the caller will not wait,
 * the controller gets silent clips and a ClipDelivery component, which checks the future on its
 * updates, swaps the real clips in and destroys its own object.
 */
#include "content/screens/LoopAudio.h"

#include <chrono>
#include <future>
#include <memory>
#include <string_view>
#include <vector>
#include <mutex>
#include <system_error>

#include "content/audio/GameSounds.h"
#include "content/screens/LoopTuning.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "game/core/AudioController.h"

namespace Content {

namespace {

// The folder of the first call wins: call_once runs the body a single time, so a later call with
// another folder still gets the first folder's clips. Each caller receives its own copy of the
// shared future.
std::shared_future<GameSounds::Clips> SharedClips(const std::filesystem::path& contentFolder)
{
    static std::once_flag once;
    static std::shared_future<GameSounds::Clips> clips;
    std::call_once(once, [&] {
        // The folder is copied into the task because the task can outlive the caller's reference.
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

using Clip = std::shared_ptr<const Engine::AudioClip>;

// A short silent loop standing in for a clip that is still being made.
Clip StandIn(const char* name)
{
    // A tenth of a second. At a rate of 48000, for example, that is 4800 frames, and two channels
    // make 9600 samples.
    constexpr std::size_t kFrames = Engine::AudioClip::kSampleRate / 10;
    return Engine::AudioClip::Create(name, 2, std::vector<float>(kFrames * 2, 0.0f));
}

// Without an AudioSystem in the scene the clips are still assigned, just not prepared.
void Hand(Engine::Scene& scene, Code::Game::AudioController& audio, const GameSounds::Clips& clips)
{
    audio.BGMusic = clips.music;
    audio.Kick = clips.kick;
    audio.GrassHit = clips.grassHit;
    audio.Cheer = clips.cheer;
    if (Engine::AudioSystem* system = scene.GetSystem<Engine::AudioSystem>())
        for (const auto& clip : {clips.music, clips.kick, clips.grassHit, clips.cheer}) system->Prepare(clip);
}

// Frame tick (stage 4): hands the clips to the controller in the first frame after they are made,
// starts the music on them if its stand-in is sounding, then goes.
class ClipDelivery final : public Engine::Component {
public:
    ClipDelivery(Engine::Handle<Code::Game::AudioController> audio, std::shared_future<GameSounds::Clips> clips)
        : audio_(audio), clips_(std::move(clips))
    {}

    void OnUpdate() override
    {
        // A zero timeout makes this a poll, so the frame is not held up.
        if (clips_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
        if (Code::Game::AudioController* audio = audio_.Get()) {
            // Whether the music sounds is read before Hand replaces the clips, and PlayBGMusic
            // comes after it so that BGMusic is already the real clip.
            const Engine::AudioSource* music = audio->BGSource.Get();
            const bool musicSounding = music && music->IsPlaying();
            Hand(GetScene(), *audio, clips_.get());
            if (musicSounding) audio->PlayBGMusic();
        }
        // Also reached when the controller is gone, so the helper object does not linger.
        GetScene().Destroy(Object());
    }
    std::string_view TypeName() const override { return "ClipDelivery"; }

private:
    Engine::Handle<Code::Game::AudioController> audio_;
    std::shared_future<GameSounds::Clips> clips_;
};

} // namespace

void LoopAudio::Build(Engine::Scene& scene, Code::Game::AudioController& audio,
                      const std::filesystem::path& contentFolder, const LoopTuning& tuning)
{
    // Dropping the returned future does not block, because the static copy keeps the task's state
    // alive.
    SharedClips(contentFolder);
    audio.BGSource = &AddSource(scene, audio.Object(), "BGSource", tuning.musicVolume, true);
    audio.BounceEffectSource = &AddSource(scene, audio.Object(), "BounceEffectSource", tuning.effectsVolume, false);
    audio.CheerEffectSource = &AddSource(scene, audio.Object(), "CheerEffectSource", tuning.cheerVolume, false);
}

void LoopAudio::StartMaking(const std::filesystem::path& contentFolder) { SharedClips(contentFolder); }

void LoopAudio::AttachClips(Engine::Scene& scene, Code::Game::AudioController& audio,
                            const std::filesystem::path& contentFolder)
{
    const Engine::Renderer* renderer = scene.GetSystem<Engine::Renderer>();
    const bool drawn = renderer && !renderer->IsHeadless();
    // A scene with no renderer counts as not drawn, so it waits like a headless one.
    AttachClips(scene, audio, SharedClips(contentFolder), !drawn);
}

void LoopAudio::AttachClips(Engine::Scene& scene, Code::Game::AudioController& audio,
                            std::shared_future<GameSounds::Clips> clips, bool wait)
{
    // With wait set, the poll is skipped and get() blocks until the clips exist.
    if (wait || clips.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        Hand(scene, audio, clips.get());
        return;
    }
    audio.BGMusic = StandIn("BGMusic");
    audio.Kick = StandIn("Kick");
    audio.GrassHit = StandIn("GrassHit");
    audio.Cheer = StandIn("Cheer");
    scene.CreateObject("ClipDelivery")
        .AddComponent<ClipDelivery>(Engine::Handle<Code::Game::AudioController>(&audio), std::move(clips));
}

} // namespace Content
