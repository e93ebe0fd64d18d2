#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"

namespace {

using Engine::AudioClip;
using Engine::AudioSource;
using Engine::AudioSystem;

// Chooses the sound driver for the device the next AudioSystem opens; restores it afterwards.
class AudioDriver {
public:
    // Declare it before the scene, so that it is destroyed after it and the variable stays in
    // place for the scene's whole life.
    explicit AudioDriver(const char* name)
    {
        // The old value is copied into a string before setenv, which may invalidate the pointer
        // getenv returned.
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) previous_ = old;
        setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~AudioDriver()
    {
        if (previous_.empty())
            unsetenv("SDL_AUDIODRIVER");
        else
            setenv("SDL_AUDIODRIVER", previous_.c_str(), 1);
    }
    // A copy would restore the variable a second time, possibly in the middle of another test.
    AudioDriver(const AudioDriver&) = delete;
    AudioDriver& operator=(const AudioDriver&) = delete;

private:
    std::string previous_;
};

// The sample count is frames times channels: 441,000 for mono and 882,000 for stereo.
std::shared_ptr<const AudioClip> LongClip(const std::string& name, int channels)
{
    // Ten seconds: far longer than any test takes, so the device is still playing it when asked.
    return AudioClip::Create(name, channels, std::vector<float>(static_cast<std::size_t>(10 * 44100 * channels), 0.1f));
}

TEST(AudioDevice, PlaysEachSourceOnItsOwnChannel)
{
    AudioDriver driver("dummy");
    Engine::Scene scene;
    auto& audio = scene.AddSystem<AudioSystem>(AudioSystem::Mode::Device);
    if (!audio.HasDevice()) GTEST_SKIP() << "no dummy sound driver in this SDL build";
    auto& music = scene.CreateObject("BGSource").AddComponent<AudioSource>();
    auto& effect = scene.CreateObject("BounceEffectSource").AddComponent<AudioSource>();
    music.SetClip(LongClip("BGMusic", 2));
    music.SetLoop(true);
    effect.SetClip(LongClip("Kick", 1));

    music.Play();
    effect.Play();
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_TRUE(effect.IsPlaying());

    effect.Play(); // restarts on its own channel; the music goes on
    EXPECT_TRUE(effect.IsPlaying());
    EXPECT_TRUE(music.IsPlaying());

    effect.Stop();
    EXPECT_FALSE(effect.IsPlaying());
    EXPECT_TRUE(music.IsPlaying());

    effect.SetVolume(0.3f); // on a silent channel: harmless
    // The music reference must not be used after this; the rest of the test touches only the
    // effect.
    scene.Destroy(music.Object());
    scene.Tick(1.0f / 60.0f);
    effect.Play();
    EXPECT_TRUE(effect.IsPlaying());
}

// A game that does not wait for its device: the music started while the device opens sounds
// once the device is taken over, at its last volume; a stopped loop does not come back.
TEST(AudioDevice, LoopsStartedWhileTheDeviceOpensPlayOnItOnceItIsTakenOver)
{
    AudioDriver driver("dummy");
    Engine::Scene scene;
    auto& audio = scene.AddSystem<AudioSystem>(AudioSystem::Mode::Device, AudioSystem::DeviceWait::Join);
    auto& music = scene.CreateObject("BGSource").AddComponent<AudioSource>();
    auto& crowd = scene.CreateObject("CrowdSource").AddComponent<AudioSource>();
    for (AudioSource* source : {&music, &crowd}) {
        source->SetClip(LongClip(source->Object().Name(), 2));
        source->SetLoop(true);
        source->Play();
    }
    music.SetVolume(0.4f);
    crowd.Stop();
    EXPECT_TRUE(music.IsPlaying()); // with or without the device yet
    EXPECT_FALSE(crowd.IsPlaying());

    for (int frame = 0; frame < 600 && !audio.HasDevice(); ++frame) {
        scene.Tick(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (!audio.HasDevice()) GTEST_SKIP() << "no dummy sound driver in this SDL build";
    EXPECT_TRUE(music.IsPlaying()); // asked of the device now
    EXPECT_FALSE(crowd.IsPlaying());
}

TEST(AudioDevice, RecordsOnlyWhenAsked)
{
    AudioDriver driver("dummy");
    Engine::Scene scene;
    auto& audio = scene.AddSystem<AudioSystem>(AudioSystem::Mode::Device);
    auto& effect = scene.CreateObject("BounceEffectSource").AddComponent<AudioSource>();
    effect.SetClip(LongClip("Kick", 1));
    effect.Play();
    // In device mode recording starts switched off, so the first play leaves no event and the
    // count below is 1, not 2. No device check is needed, as the record does not depend on the
    // sound being heard.
    EXPECT_TRUE(audio.Events().empty());
    audio.SetRecording(true);
    effect.Play();
    EXPECT_EQ(audio.CountPlays("Kick"), 1);
}

TEST(AudioDevice, AFailedOpenWarnsAndCarriesOnSilent)
{
    AudioDriver driver("no-such-sound-driver");
    // Has to exist before the system is added, because the warning is logged while the device is
    // being opened.
    Engine::LogCapture log;
    Engine::Scene scene;
    auto& audio = scene.AddSystem<AudioSystem>(AudioSystem::Mode::Device);
    EXPECT_FALSE(audio.HasDevice());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "the game runs without sound"));

    auto& cheer = scene.CreateObject("CheerEffectSource").AddComponent<AudioSource>();
    cheer.SetClip(AudioClip::Create("Cheer", 1, std::vector<float>(44100, 0.1f)));
    cheer.Play();
    EXPECT_TRUE(cheer.IsPlaying()); // the clip's own length, as without a device
    // 64 ticks of 1/64 s make exactly the one second that 44,100 mono samples last.
    for (int i = 0; i < 64; ++i) scene.Tick(1.0f / 64.0f);
    EXPECT_FALSE(cheer.IsPlaying());
}

TEST(AudioDevice, OneDeviceAtATime)
{
    AudioDriver driver("dummy");
    Engine::LogCapture log;
    Engine::Scene first;
    auto& a = first.AddSystem<AudioSystem>(AudioSystem::Mode::Device);
    if (!a.HasDevice()) GTEST_SKIP() << "no dummy sound driver in this SDL build";
    {
        Engine::Scene second;
        auto& b = second.AddSystem<AudioSystem>(AudioSystem::Mode::Device);
        EXPECT_FALSE(b.HasDevice());
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Audio device is already in use"));
    }
    // The second scene is gone by now, and its failed attempt must not have closed the device the
    // first one holds.
    EXPECT_TRUE(a.HasDevice());
    first.Shutdown(); // closes the device for the next scene
    Engine::Scene third;
    EXPECT_TRUE(third.AddSystem<AudioSystem>(AudioSystem::Mode::Device).HasDevice());
}

} // namespace
