/*
 * Runs the settings overlay: three switches that change the player's profile in place, a save on
 * closing, and the way out of a paused run. The in-game pause calls Open and then
 * ShowBackToMainMenuButton, which sets PausedGame. When the closing ends, that flag decides
 * whether ResumeRun gives the ball its motion back. Opened from a menu, the flag stays false and
 * closing touches nothing in the run. BackToMain clears the flag, ending the run instead of
 * resuming it.
 */
#include "game/ui/SettingsMenuUIController.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Wait.h"
#include "engine/physics/RigidBody.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiTweens.h"
#include "game/backend/PlayFabService.h"
#include "game/core/GameController.h"
#include "game/core/Platform.h"
#include "engine/platform/Haptics.h"
#include "game/parabola/Ball.h"
#include "game/parabola/ParabolaController.h"
#include "game/core/AudioController.h"
#include "game/ui/InGameUIController.h"

namespace Code::Game::UI {

// Finds the picture that shows a switch's state: the button's target graphic if that is an Image,
// otherwise an Image on the button's own object. Returns null when neither exists, and the callers
// then leave the picture alone.
Engine::UI::Image* SettingsMenuUIController::ToggleImage(const Engine::Handle<Engine::UI::Button>& toggle)
{
    Engine::UI::Button* button = toggle.Get();
    if (!button) return nullptr;
    if (auto* image = dynamic_cast<Engine::UI::Image*>(button->TargetGraphic())) return image;
    return button->Object().GetComponent<Engine::UI::Image>();
}

void SettingsMenuUIController::OnInitialize()
{
    BaseUIController::OnInitialize();
    // Must run before LoadFromPlayerData: it takes the "on" sprites from the pictures as the scene
    // set them up. In the other order, a switch saved as off would already show its off sprite,
    // and that would be kept as the "on" one.
    AddListeners();
    Close(0.0f);
    LoadFromPlayerData();
    CloseAnimTime = kClosingSeconds;
    SetBackToMainVisible(false);
}

// Keeps the scene's present sprites as the "on" pictures, so the scene has to show all three
// switches as on, and this must run once only, before any switch changes its picture. A second run
// would also double the listeners, and each click would flip a switch twice.
void SettingsMenuUIController::AddListeners()
{
    if (const Engine::UI::Image* image = ToggleImage(Music)) MusicOnSpr = image->GetSprite();
    if (const Engine::UI::Image* image = ToggleImage(SoundEffects)) SoundEffectsOnSpr = image->GetSprite();
    if (const Engine::UI::Image* image = ToggleImage(Haptics)) HapticsOnSpr = image->GetSprite();
    auto listen = [](const Engine::Handle<Engine::UI::Button>& button, auto handler) {
        if (Engine::UI::Button* b = button.Get()) b->OnClick().AddListener(handler);
    };
    listen(Music, [this] { ToggleMusic(); });
    listen(SoundEffects, [this] { ToggleSoundEffects(); });
    listen(Haptics, [this] { ToggleHaptics(); });
    listen(CloseButton, [this] { CloseAndSave(); });
    if (Engine::UI::Button* button = CloseButton.Get()) {
        button->AddKeyRole(Engine::UI::KeyRole::Cancel); // Escape, pad B
        button->AddKeyRole(Engine::UI::KeyRole::Resume); // P, pad Start: out of the pause as in
    }
    listen(backToMain, [this] { BackToMain(); });
}

// Brings the three pictures in line with the profile. It changes sprites only; music and haptics
// are not started or stopped here.
void SettingsMenuUIController::LoadFromPlayerData()
{
    const Code::Game::GameController* controller = GameController.Get();
    if (!controller) return;
    const PlayerSettings& settings = controller->PlayerData.Settings;
    ShowSprite(Music, MusicOnSpr, MusicOffSpr, settings.MusicOn);
    ShowSprite(SoundEffects, SoundEffectsOnSpr, SoundEffectsOffSpr, settings.SoundEffectsOn);
    ShowSprite(Haptics, HapticsOnSpr, HapticsOffSpr, settings.HapticsOn);
}

void SettingsMenuUIController::ShowSprite(const Engine::Handle<Engine::UI::Button>& toggle,
                                          const Engine::UI::Sprite& on, const Engine::UI::Sprite& off, bool state)
{
    if (Engine::UI::Image* image = ToggleImage(toggle)) image->SetSprite(state ? on : off);
}

// Marks the overlay as opened from a paused run. The button and the flag go together: the flag is
// what makes the closing call ResumeRun.
void SettingsMenuUIController::ShowBackToMainMenuButton()
{
    SetBackToMainVisible(true);
    PausedGame = true;
}

void SettingsMenuUIController::SetBackToMainVisible(bool visible)
{
    if (Engine::UI::Button* button = backToMain.Get()) button->Object().SetActive(visible);
}

void SettingsMenuUIController::ToggleMusic()
{
    Code::Game::GameController* controller = GameController.Get();
    if (!controller) return;
    // A reference into the profile, so the flip below changes the stored setting at once; it is
    // saved when CloseAndSave runs. With music on, a click makes the flag false, shows the off
    // sprite and stops the music.
    bool& musicOn = controller->PlayerData.Settings.MusicOn;
    musicOn = !musicOn;
    ShowSprite(Music, MusicOnSpr, MusicOffSpr, musicOn);
    if (musicOn)
        AudioController::Instance().PlayBGMusic();
    else
        AudioController::Instance().StopBGMusic();
}

void SettingsMenuUIController::ToggleSoundEffects()
{
    Code::Game::GameController* controller = GameController.Get();
    if (!controller) return;
    // Only the flag and the picture change here; no sound is started or stopped.
    bool& effectsOn = controller->PlayerData.Settings.SoundEffectsOn;
    effectsOn = !effectsOn;
    ShowSprite(SoundEffects, SoundEffectsOnSpr, SoundEffectsOffSpr, effectsOn);
}

void SettingsMenuUIController::ToggleHaptics()
{
    Code::Game::GameController* controller = GameController.Get();
    if (!controller) return;
    bool& hapticsOn = controller->PlayerData.Settings.HapticsOn;
    hapticsOn = !hapticsOn;
    ShowSprite(Haptics, HapticsOnSpr, HapticsOffSpr, hapticsOn);
    // The service is told at once, as it holds its own enabled state. Without a service the switch
    // still flips in the profile and the picture follows.
    if (Engine::Haptics* haptics = Platform::Haptics(GetScene()))
        haptics->SetEnabled(hapticsOn);
    else
        Engine::Log::Warning("Settings: no haptics service; the haptics switch is kept in the profile only");
}

// Reached by the close button and by the Cancel and Resume keys bound to it, so each of these ways
// out saves the switches. In a paused run the resume follows later, at the end of the closing
// routine.
void SettingsMenuUIController::CloseAndSave()
{
    if (Code::Game::GameController* controller = GameController.Get()) controller->SavePlayerData();
    Close(0.0f);
}

void SettingsMenuUIController::BackToMain()
{
    // This flag alone would not be enough to prevent a resume, because HandleScreenOpening clears
    // it; PausedGame is cleared as well for that reason.
    clickedBackToMain = true;
    // Nothing is resumed after this, even if the overlay is opened again before its closing ends.
    PausedGame = false;
    Close(0.0f);
    Code::Game::GameController* controller = GameController.Get();
    if (!controller) return;
    // The run is over: the pause button must not stay over the main menu.
    if (InGameUIController* inGame = controller->InGameUIController.Get()) inGame->Close(0.0f);
    // Comes after both screens have been told to close, so the main menu is brought back with
    // neither of them left open.
    controller->Reset();
}

Engine::Routine SettingsMenuUIController::HandleScreenOpening()
{
    if (Engine::UI::TextLabel* label = playfabID.Get()) label->SetText(PlayFabService::Instance().ID());
    // Forgets the choice made at the previous opening; left true, it would stop the next paused
    // run from being resumed.
    clickedBackToMain = false;
    co_await Engine::Wait::Seconds(OpenAnimTime);
    SetPanelGroupActive(true);
    // Ends a closing slide that may still be moving the panel, so two tweens do not pull the same
    // holder in opposite directions.
    slide_.Kill();
    Engine::TweenSystem& tweens = Engine::TweenSystem::Of(GetScene());
    slide_ = tweens.CreateSequence();
    // The dim is appended first and the panel second, so the background darkens before the panel
    // slides to height 0. The closing appends them the other way round.
    if (Engine::UI::Image* dim = fadeBG.Get()) slide_.Append(Engine::UI::UiTweens::Fade(*dim, kDimAlpha, kDimSeconds));
    if (Engine::UI::RectTransform* holder = SettingsHolder.Get())
        slide_.Append(Engine::UI::UiTweens::LocalMoveY(*holder, 0.0f, kSlideSeconds));
}

Engine::Routine SettingsMenuUIController::HandleScreenClosing()
{
    // Hidden at the start of the closing, so a run that is about to resume cannot be sent to the
    // main menu while the panel slides away.
    SetBackToMainVisible(false);
    slide_.Kill();
    Engine::TweenSystem& tweens = Engine::TweenSystem::Of(GetScene());
    slide_ = tweens.CreateSequence();
    if (Engine::UI::RectTransform* holder = SettingsHolder.Get())
        slide_.Append(Engine::UI::UiTweens::LocalMoveY(*holder, kHiddenY, kSlideSeconds));
    if (Engine::UI::Image* dim = fadeBG.Get()) slide_.Append(Engine::UI::UiTweens::Fade(*dim, 0.0f, kDimSeconds));
    // The panel group stays active for this time, and a paused ball stays frozen with it: the run
    // resumes only after the wait.
    co_await Engine::Wait::Seconds(CloseAnimTime);
    SetPanelGroupActive(false);
    // There are two outcomes for a paused run: closed normally, it resumes; left through the main
    // menu button, it does not. The flag is cleared either way, so a later opening from a menu
    // does not resume anything.
    if (PausedGame) {
        if (!clickedBackToMain) ResumeRun();
        PausedGame = false;
    }
}

// Undoes InGameUIController::Pause: gravity and dynamics come back, the flight advances again and
// the ball is no longer marked paused.
void SettingsMenuUIController::ResumeRun()
{
    Parabola::Ball& ball = Parabola::Ball::Instance();
    Code::Game::GameController* controller = GameController.Get();
    if (Engine::RigidBody* body = ball.rb.Get()) {
        body->SetUseGravity(true);
        body->SetKinematic(false);
    }
    if (Parabola::ParabolaController* flight = controller ? controller->BallParabolaController.Get() : nullptr)
        flight->Animation = true;
    ball.paused = false;
    const InGameUIController* inGame = controller ? controller->InGameUIController.Get() : nullptr;
    // The velocity goes in last, once the body is dynamic again. The body and the in-game screen
    // are both needed, since vel lives on that screen; if either is absent, no velocity is set.
    if (Engine::RigidBody* body = ball.rb.Get(); body && inGame) body->SetVelocity(inGame->vel);
    SetBackToMainVisible(false);
}

void SettingsMenuUIController::Describe(nlohmann::json& out) const
{
    out["PausedGame"] = PausedGame;
    out["clickedBackToMain"] = clickedBackToMain;
}

} // namespace Code::Game::UI
