// The audio controller's sources as the game uses them, and the advertising service's hold on
// the music while an advert covers the screen.
#include <gtest/gtest.h>

#include "engine/platform/AdvertisingAdapter.h"
#include "game/ads/AdvertisementService.h"
#include "tests/support/LoopGame.h"

namespace {

using LoopTests::LoopGame;

const Engine::AudioEvent& LastEvent(Engine::AudioSystem& audio, const std::string& source)
{
    for (auto it = audio.Events().rbegin(); it != audio.Events().rend(); ++it)
        if (it->source == source) return *it;
    throw std::logic_error("no event on " + source);
}

TEST(AudioTest, TheMusicLoopsFromTheStartAndEffectsCutEachOtherOnTheirSource)
{
    LoopGame game;
    game.Tick();
    const Engine::AudioEvent& music = LastEvent(game.Audio(), "BGSource");
    EXPECT_EQ(music.kind, Engine::AudioEvent::Kind::Play);
    EXPECT_TRUE(music.loop);

    auto& audio = game.AudioController();
    audio.PlayBounceEffect(audio.Kick);
    game.Tick(3);
    audio.PlayBounceEffect(audio.GrassHit); // the first contact cuts the kick off
    EXPECT_TRUE(LastEvent(game.Audio(), "BounceEffectSource").wasPlaying);
    EXPECT_EQ(LastEvent(game.Audio(), "BounceEffectSource").clip, audio.GrassHit->Name());
    game.Tick(2);
    audio.PlayBounceEffect(audio.GrassHit); // a second contact restarts the sound
    EXPECT_TRUE(LastEvent(game.Audio(), "BounceEffectSource").wasPlaying);
    EXPECT_LT(game.Object("BounceEffectSource").GetComponent<Engine::AudioSource>()->PlaybackTime(), 0.01);
    EXPECT_TRUE(game.SourcePlaying("BGSource")); // the music runs on its own source
}

TEST(AdvertsTest, AnAdvertOnScreenSilencesTheMusicAndItsEndStartsItAgain)
{
    LoopGame game;
    game.Tick();
    auto& ads = game.Platform().Advertising();
    auto* service = game.Scene().FindObjectOfType<AdvertisementService>();
    ASSERT_NE(service, nullptr);
    EXPECT_TRUE(ads.IsInitialized());
    EXPECT_EQ(ads.GameId(), "1234567");
    EXPECT_FALSE(ads.TestMode());

    ads.SetShowingAdvertForTesting(true);
    game.Tick();
    EXPECT_FALSE(game.SourcePlaying("BGSource"));
    EXPECT_TRUE(service->StoppedMusic());
    ads.SetShowingAdvertForTesting(false);
    game.Tick();
    EXPECT_TRUE(game.SourcePlaying("BGSource"));
    EXPECT_FALSE(service->StoppedMusic());

    // With music switched off the end of the advert leaves it silent.
    game.Profile().Settings.MusicOn = false;
    game.AudioController().StopBGMusic();
    ads.SetShowingAdvertForTesting(true);
    game.Tick();
    ads.SetShowingAdvertForTesting(false);
    game.Tick();
    EXPECT_FALSE(game.SourcePlaying("BGSource"));
}

} // namespace
