// In a window the first frames do not wait for the synthesised clips: the controller holds silent
// stand-ins until they are made. The player must then hear the music, if it is on, and every
// effect on its own clip.
#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <vector>

#include "content/screens/LoopAudio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "game/core/AudioController.h"
#include "tests/support/WholeGame.h"

namespace {

using Clip = std::shared_ptr<const Engine::AudioClip>;

Clip Tone(const char* name) { return Engine::AudioClip::Create(name, 2, std::vector<float>(4410 * 2, 0.5f)); }

Content::GameSounds::Clips Made() { return {Tone("BGMusic"), Tone("Kick"), Tone("GrassHit"), Tone("Cheer")}; }

struct LateClips : ::testing::Test {
    void SetUp() override
    {
        game.Start();
        game.Tick(5);
        audio = game.Scene().FindObjectOfType<Code::Game::AudioController>();
        ASSERT_NE(audio, nullptr);
        Content::LoopAudio::AttachClips(game.Scene(), *audio, promise.get_future().share(), false);
    }

    TestSupport::WholeGame game;
    Code::Game::AudioController* audio = nullptr;
    std::promise<Content::GameSounds::Clips> promise;
};

TEST_F(LateClips, MusicStartedOnItsStandInPlaysItsOwnClipOnceMade)
{
    audio->PlayBGMusic();
    game.Tick(30);
    ASSERT_TRUE(audio->BGSource.Get()->IsPlaying());
    EXPECT_EQ(audio->BGMusic->Peak(), 0.0f) << "the stand-in is silent";

    const Content::GameSounds::Clips clips = Made();
    promise.set_value(clips);
    game.Tick(2);
    EXPECT_EQ(audio->BGMusic, clips.music);
    EXPECT_EQ(audio->Kick, clips.kick);
    EXPECT_EQ(audio->GrassHit, clips.grassHit);
    EXPECT_EQ(audio->Cheer, clips.cheer);
    EXPECT_EQ(audio->BGSource.Get()->Clip(), clips.music);
    EXPECT_TRUE(audio->BGSource.Get()->IsPlaying());
}

TEST_F(LateClips, MusicSwitchedOffBeforeTheClipsCameStaysOff)
{
    audio->StopBGMusic();
    const Content::GameSounds::Clips clips = Made();
    promise.set_value(clips);
    game.Tick(2);
    EXPECT_EQ(audio->BGMusic, clips.music);
    EXPECT_FALSE(audio->BGSource.Get()->IsPlaying());
    // Switched on later, it plays the real clip.
    audio->PlayBGMusic();
    EXPECT_EQ(audio->BGSource.Get()->Clip(), clips.music);
}

} // namespace
