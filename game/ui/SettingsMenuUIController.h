#pragma once
// The settings overlay: music, sound effects and haptics toggles, the player's backend id, and
// the pause of a run. It opens over whatever screen shows, without closing it.
//
// Toggles change the profile in memory at once (music starts from its beginning or stops at once;
// effects follow from the next sound; haptics switch the platform's pulses). Close saves the
// profile, then closes. Opened by the in-game pause button, the overlay shows back-to-main and the
// run waits: the closing resumes it (gravity, dynamic body, the flight advancing again, the
// velocity kept at the pause) at its end, 1.5 s after the click. Back-to-main ends the run
// instead, without saving: the overlay and the in-game screen close and GameController::Reset
// opens the main menu.
//
// Opening: the id label is filled, the panel group shown, then the background dims to 0.75 over
// 0.5 s and the panel slides to local y 0 over 1 s. Closing: back-to-main hidden, the panel slides
// to local y 1000 over 1 s and the background clears over 0.5 s; after CloseAnimTime (1.5 s) the
// panel group hides and a paused run resumes. The overlay stays interactive while it slides out.
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Sprite.h"
#include "game/base/BaseUIController.h"

namespace Engine::UI {
class Button;
class Image;
class RectTransform;
class TextLabel;
} // namespace Engine::UI

namespace Code::Game::UI {

class SettingsMenuUIController : public Base::BaseUIController {
public:
    static constexpr float kClosingSeconds = 1.5f;
    static constexpr float kDimAlpha = 0.75f;
    static constexpr float kDimSeconds = 0.5f;
    static constexpr float kSlideSeconds = 1.0f;
    static constexpr float kHiddenY = 1000.0f;

    Engine::Handle<Engine::UI::TextLabel> playfabID;
    Engine::Handle<Engine::UI::Button> Music;
    Engine::Handle<Engine::UI::Button> SoundEffects;
    Engine::Handle<Engine::UI::Button> Haptics;
    // The close button (named so that it does not hide the screen's Close(delay)).
    Engine::Handle<Engine::UI::Button> CloseButton;
    Engine::Handle<Engine::UI::Button> backToMain;
    Engine::Handle<Engine::UI::Image> fadeBG;
    Engine::Handle<Engine::UI::RectTransform> SettingsHolder;

    // The on-sprites are taken from the toggles at initialisation; the off-sprites are set with
    // the scene.
    Engine::UI::Sprite MusicOnSpr;
    Engine::UI::Sprite MusicOffSpr;
    Engine::UI::Sprite SoundEffectsOnSpr;
    Engine::UI::Sprite SoundEffectsOffSpr;
    Engine::UI::Sprite HapticsOnSpr;
    Engine::UI::Sprite HapticsOffSpr;

    bool PausedGame = false;
    bool clickedBackToMain = false;

    // Called by the in-game pause button right after it has opened this screen.
    void ShowBackToMainMenuButton();

    std::string_view TypeName() const override { return "SettingsMenuUIController"; }
    void Describe(nlohmann::json& out) const override;

    // The image a toggle shows its state on: the button's tint target, else its own image.
    static Engine::UI::Image* ToggleImage(const Engine::Handle<Engine::UI::Button>& toggle);

protected:
    void OnInitialize() override;
    Engine::Routine HandleScreenOpening() override;
    Engine::Routine HandleScreenClosing() override;

private:
    void AddListeners();
    void LoadFromPlayerData();
    void ToggleMusic();
    void ToggleSoundEffects();
    void ToggleHaptics();
    void CloseAndSave();
    void BackToMain();
    void ResumeRun();
    void SetBackToMainVisible(bool visible);
    static void ShowSprite(const Engine::Handle<Engine::UI::Button>& toggle, const Engine::UI::Sprite& on,
                           const Engine::UI::Sprite& off, bool state);

    Engine::Sequence slide_;
};

} // namespace Code::Game::UI
