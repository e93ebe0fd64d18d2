// The settings overlay through its widgets: the three toggles, saving on Close, and the overlay
// over screens that have no run to pause.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/platform/Haptics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/parabola/Ball.h"
#include "game/ui/InGameUIController.h"
#include "game/ui/MainMenuUIController.h"
#include "game/ui/SettingsMenuUIController.h"
#include "tests/support/LoopGame.h"

namespace {

using LoopTests::LoopGame;
using LoopTests::Ref;
using LoopTests::Shown;
namespace UI = Code::Game::UI;

// Follows a setting through its stages: a toggle changes the profile in memory and takes effect at
// once, Close writes the profile to the store, and a restart reads it back. OpenFromMainMenu and
// CloseAndWait run until the overlay's movement is over, so checks placed after them see a settled
// screen. Tests that look at the moments in between click the buttons themselves. Sounds and
// pulses are compared with counts taken earlier in the same test.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.Until([&] { return Shown(MainMenu()); }, 2.0));
    }

    UI::SettingsMenuUIController& Settings() { return Ref(game.Controller().SettingsMenuUIController); }
    UI::MainMenuUIController& MainMenu() { return Ref(game.Controller().MainMenuUIController); }
    // Reads and parses the store on each call, so it shows what is saved at that moment. Text that
    // is not valid JSON makes the parse throw, which fails the test.
    nlohmann::json Stored() { return nlohmann::json::parse(game.StoredProfile()); }
    void OpenFromMainMenu()
    {
        game.Click("SettingsButton");
        game.Seconds(1.6); // dim, then the panel slides in
        ASSERT_TRUE(Shown(Settings()));
    }
    void CloseAndWait()
    {
        game.Click("SettingsCloseButton");
        // The two phases take 2 s together, or 120 frames, and 2.1 s gives 126, a margin of six.
        game.Seconds(2.1); // slides out for 1.5 s, fades for 0.5 s
        ASSERT_FALSE(Settings().IsOpen());
    }
    // Reads the mark from the sprite the player sees, not from the profile, so tests can tell when
    // the two disagree. Any shape other than the check counts as off.
    std::string ShownMark(const char* toggle)
    {
        const Engine::UI::Sprite& sprite =
            UI::SettingsMenuUIController::ToggleImage(game.Object(toggle).GetComponent<Engine::UI::Button>())
                ->GetSprite();
        return sprite.shape == Engine::UI::SpriteShape::Check ? "on" : "off";
    }

    LoopGame game;
};

TEST_F(SettingsTest, AtStartTheOverlayIsHiddenWithoutBackToMainAndTheMarksMatchTheProfile)
{
    EXPECT_FALSE(Settings().IsOpen());
    EXPECT_FALSE(game.Clickable("SettingsCloseButton"));
    EXPECT_FALSE(game.Object("BackToMainButton").ActiveSelf());
    EXPECT_EQ(ShownMark("MusicToggle"), "on");

    game.Profile().Settings.SoundEffectsOn = false;
    game.Controller().SavePlayerData();
    // Destroys the old scene before building the new one on the same folder. References taken from
    // the old scene are dead after this, so objects must be fetched again. SetUp does not run
    // again either, hence the frame below.
    game.Restart();
    game.Tick();
    EXPECT_EQ(ShownMark("MusicToggle"), "on");
    EXPECT_EQ(ShownMark("SoundToggle"), "off");
    EXPECT_EQ(ShownMark("HapticsToggle"), "on");
}

TEST_F(SettingsTest, TogglesChangeTheProfileAtOnceAndCloseSavesThem)
{
    OpenFromMainMenu();
    EXPECT_TRUE(MainMenu().IsOpen()); // the menu stays open beneath
    for (const char* toggle : {"MusicToggle", "SoundToggle", "HapticsToggle"}) game.Click(toggle);
    const auto& s = game.Profile().Settings;
    EXPECT_FALSE(s.MusicOn);
    EXPECT_FALSE(s.SoundEffectsOn);
    EXPECT_FALSE(s.HapticsOn);
    EXPECT_EQ(ShownMark("MusicToggle"), "off");
    EXPECT_EQ(ShownMark("SoundToggle"), "off");
    EXPECT_EQ(ShownMark("HapticsToggle"), "off");
    EXPECT_TRUE(Stored()["Settings"]["MusicOn"].get<bool>()); // not saved yet

    // The store is checked straight after the click, so the save belongs to the press of Close and
    // not to the end of the slide.
    game.Click("SettingsCloseButton");
    EXPECT_FALSE(Stored()["Settings"]["MusicOn"].get<bool>());
    EXPECT_FALSE(Stored()["Settings"]["SoundEffectsOn"].get<bool>());
    EXPECT_FALSE(Stored()["Settings"]["HapticsOn"].get<bool>());
    // The overlay still takes input while it slides out, then hides.
    game.Seconds(0.2);
    EXPECT_TRUE(game.Clickable("SettingsCloseButton"));
    // With the 0.2 s above this makes 2.1 s since the click, enough for the slide and the fade.
    game.Seconds(1.9);
    EXPECT_FALSE(Settings().IsOpen());
    EXPECT_FALSE(game.Clickable("SettingsCloseButton"));
    EXPECT_TRUE(Shown(MainMenu()));
}

TEST_F(SettingsTest, MusicOffStopsItAndMusicOnRestartsItFromTheBeginning)
{
    ASSERT_TRUE(game.SourcePlaying("BGSource"));
    OpenFromMainMenu();
    game.Click("MusicToggle");
    EXPECT_FALSE(game.SourcePlaying("BGSource"));
    // Taken while the music is off. One more play afterwards proves a fresh start, as a resumed
    // track would add none.
    const int plays = game.Plays("BGSource", game.AudioController().BGMusic->Name());
    game.Seconds(1.0);
    game.Click("MusicToggle");
    EXPECT_TRUE(game.SourcePlaying("BGSource"));
    EXPECT_EQ(game.Plays("BGSource", game.AudioController().BGMusic->Name()), plays + 1);
    // The click that restarts the music covers two frames, about 0.03 s, so a position under 0.1 s
    // means it began from zero and did not carry on from where it stopped.
    EXPECT_LT(game.Object("BGSource").GetComponent<Engine::AudioSource>()->PlaybackTime(), 0.1);
}

TEST_F(SettingsTest, AProfileWithMusicOffStartsSilent)
{
    game.Profile().Settings.MusicOn = false;
    game.Controller().SavePlayerData();
    game.Restart();
    // A few frames give the music the chance to start, so the silence is not just a matter of
    // looking too early.
    game.Tick(5);
    EXPECT_FALSE(game.SourcePlaying("BGSource"));
}

TEST_F(SettingsTest, SoundEffectsOffSilencesTheNextSoundsButNotACheerAlreadyPlaying)
{
    auto& audio = game.AudioController();
    // Started through the controller, so the cheer is already playing when the switch goes off and
    // no run is needed.
    audio.PlayCheerEffect(audio.Cheer);
    OpenFromMainMenu();
    game.Click("SoundToggle");
    EXPECT_TRUE(game.SourcePlaying("CheerEffectSource"));

    const int kicks = game.Plays("BounceEffectSource", audio.Kick->Name());
    const int hits = game.Plays("BounceEffectSource", audio.GrassHit->Name());
    const int cheers = game.Plays("CheerEffectSource", audio.Cheer->Name());
    // All three calls are made with the switch off, and the counts must stay exactly as they were.
    // The cheer already playing must not be cut short by the refused one.
    audio.PlayBounceEffect(audio.Kick);
    audio.PlayBounceEffect(audio.GrassHit);
    audio.PlayCheerEffect(audio.Cheer);
    EXPECT_EQ(game.Plays("BounceEffectSource", audio.Kick->Name()), kicks);
    EXPECT_EQ(game.Plays("BounceEffectSource", audio.GrassHit->Name()), hits);
    EXPECT_EQ(game.Plays("CheerEffectSource", audio.Cheer->Name()), cheers);
    EXPECT_TRUE(game.SourcePlaying("CheerEffectSource"));

    audio.StopCheerEffect(); // Retry still stops it
    EXPECT_FALSE(game.SourcePlaying("CheerEffectSource"));

    game.Click("SoundToggle");
    // The overlay is still open, so the same toggle turns the effects on again, and the next
    // bounce must be heard without a restart.
    audio.PlayBounceEffect(audio.GrassHit);
    EXPECT_EQ(game.Plays("BounceEffectSource", audio.GrassHit->Name()), hits + 1);
}

TEST_F(SettingsTest, HapticsOffStopsThePulses)
{
    Engine::Haptics& haptics = game.Platform().GetHaptics();
    // Called on the service itself, which shows that the switch works there and not just in the
    // game code that asks for pulses.
    haptics.HeavyImpact();
    const int pulses = haptics.PulseCount();
    EXPECT_GT(pulses, 0);
    OpenFromMainMenu();
    game.Click("HapticsToggle");
    EXPECT_FALSE(haptics.Enabled());
    haptics.HeavyImpact();
    EXPECT_EQ(haptics.PulseCount(), pulses);
    game.Click("HapticsToggle");
    haptics.HeavyImpact();
    // Exactly one more pulse than before the overlay opened, so neither the toggle nor the other
    // clicks may add one of their own.
    EXPECT_EQ(haptics.PulseCount(), pulses + 1);
}

TEST_F(SettingsTest, FromTheMainMenuTheOverlayPausesAndResumesNothing)
{
    auto& ball = Code::Game::Parabola::Ball::Instance();
    const glm::vec3 start = ball.Object().GetTransform().Position();
    OpenFromMainMenu();
    // The overlay is open here, yet this stays false: with no run under way it has nothing to
    // resume on closing.
    EXPECT_FALSE(Settings().PausedGame);
    EXPECT_FALSE(game.Object("BackToMainButton").ActiveSelf());
    CloseAndWait();
    EXPECT_FALSE(ball.paused);
    EXPECT_FALSE(ball.hasBeenKicked);
    EXPECT_EQ(ball.Object().GetTransform().Position(), start);
}

} // namespace
