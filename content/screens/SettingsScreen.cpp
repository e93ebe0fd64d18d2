/*
 * Builds the settings panel under the screen's root: a dimmed background, three toggle rows, the
 * way back to the main menu, and the player id. The panel is placed and then moved to its hidden
 * position, and the background starts fully transparent, so nothing shows until the controller
 * opens the screen through the fields assigned at the end. The transfer dialog is built last, on
 * the same panel and controller.
 */
#include "content/screens/SettingsScreen.h"

#include "content/screens/LoopTuning.h"
#include "content/screens/TransferDialogScreen.h"
#include "content/ui/UiStyle.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/SettingsMenuUIController.h"

namespace Content {

namespace {

using Engine::UI::Alignment;
using Engine::UI::SpriteShape;
using Tone = UiStyle::Tone;

constexpr float kPanelWidth = 860.0f;
constexpr float kPanelHeight = 1000.0f;

// The two state marks. Toggles are created with the first, and the controller is given the second
// for the off state.
Engine::UI::Sprite OnSprite() { return UiStyle::IconSprite(SpriteShape::Check, {0.22f, 0.72f, 0.16f, 1.0f}); }
Engine::UI::Sprite OffSprite() { return UiStyle::IconSprite(SpriteShape::Cross, {0.88f, 0.20f, 0.22f, 1.0f}); }

// A row: icon and caption on the left, the toggle on the right. Returns the toggle.
Engine::UI::Button& ToggleRow(Engine::Scene& scene, Engine::SceneObject& panel, const char* rowName,
                              const char* toggleName, SpriteShape icon, const std::string& caption, float y)
{
    Engine::UI::Image& well = UiStyle::Image(scene, panel, rowName, UiStyle::InsetSprite());
    // Rows are 150 high and their y values lie 180 apart (-130, -310, -490), which leaves 30
    // between them. The last one ends 640 under the panel's top.
    UiStyle::Place(well.Object(), {0.5f, 1.0f}, {kPanelWidth - 100.0f, 150.0f}, {0.0f, y}, {0.5f, 1.0f});
    Engine::UI::Image& iconImage = UiStyle::Image(scene, well.Object(), "Icon", UiStyle::IconSprite(icon));
    iconImage.SetPreserveAspect(true);
    UiStyle::Place(iconImage.Object(), {0.0f, 0.5f}, {84.0f, 84.0f}, {34.0f, 0.0f}, {0.0f, 0.5f});
    Engine::UI::TextLabel& label =
        UiStyle::Label(scene, well.Object(), "Caption", caption, 50.0f, UiStyle::kWhite, Alignment::MiddleLeft);
    UiStyle::Place(label.Object(), {0.0f, 0.5f}, {330.0f, 70.0f}, {140.0f, 0.0f}, {0.0f, 0.5f});

    Engine::UI::Button& toggle = UiStyle::IconButton(scene, well.Object(), toggleName, Tone::Grey, OnSprite(), 0.56f);
    UiStyle::Place(toggle.Object(), {1.0f, 0.5f}, {190.0f, 116.0f}, {-26.0f, 0.0f}, {1.0f, 0.5f});
    // A light face with the state mark on it: a green tick when on, a red cross when off. The mark
    // is the image the overlay switches, and the button's tint target.
    if (auto* base = toggle.Object().GetComponent<Engine::UI::Image>()) {
        // The sprite is changed on a copy, so it takes effect only when it is set back on the
        // image.
        Engine::UI::Sprite baseSprite = base->GetSprite();
        baseSprite.primary = {0.55f, 0.60f, 0.72f, 1.0f};
        base->SetSprite(baseSprite);
    }
    // Needs IconButton's structure: a child "Face" with an image, and under it "Icon" with
    // another. Neither is checked for null, so a change to those names or parts breaks each
    // toggle.
    Engine::SceneObject& face = *toggle.Object().FindChild("Face");
    auto* faceImage = face.GetComponent<Engine::UI::Image>();
    Engine::UI::Sprite faceSprite = faceImage->GetSprite();
    faceSprite.primary = {1.0f, 1.0f, 1.0f, 1.0f};
    faceSprite.secondary = {0.84f, 0.88f, 0.96f, 1.0f};
    faceSprite.outlineWidth = 0.0f;
    faceImage->SetSprite(faceSprite);
    toggle.SetTargetGraphic(face.FindChild("Icon")->GetComponent<Engine::UI::Image>());
    return toggle;
}

} // namespace

void SettingsScreen::Build(Engine::Scene& scene, Code::Game::UI::SettingsMenuUIController& screen, const LoopTuning& t)
{
    Engine::SceneObject& root = screen.Object();

    Engine::UI::Image& dim = UiStyle::Image(scene, root, "SettingsDim", UiStyle::DimSprite(), true);
    // The negative inset lets the dimming reach 4 past each edge, so no bright line shows at the
    // border.
    UiStyle::Fill(dim.Object(), -4.0f);
    dim.SetAlpha(0.0f);

    Engine::UI::Image& panel = UiStyle::Panel(scene, root, "SettingsPanel");
    UiStyle::Place(panel.Object(), {0.5f, 0.5f}, {kPanelWidth, kPanelHeight}, {0.0f, 0.0f});
    Engine::UI::RectTransform& holder = Engine::UI::RectTransform::Of(panel.Object());
    // Has to come after Place, which sets the panel's open position and would undo this one.
    holder.SetLocalPosition({0.0f, Code::Game::UI::SettingsMenuUIController::kHiddenY, 0.0f});

    Engine::UI::Image& ribbon =
        UiStyle::Image(scene, panel.Object(), "TitleRibbon", UiStyle::ButtonFaceSprite(Tone::Blue, 40.0f));
    // Stands 56 above the panel's top, and the other 74 of its 130 lie inside, clear of the first
    // row at 130.
    UiStyle::Place(ribbon.Object(), {0.5f, 1.0f}, {600.0f, 130.0f}, {0.0f, 56.0f}, {0.5f, 1.0f});
    Engine::UI::TextLabel& title = UiStyle::Label(scene, ribbon.Object(), "Title", t.Text("settings"), 76.0f);
    UiStyle::Fill(title.Object(), 12.0f);

    Engine::UI::Button& close = UiStyle::IconButton(scene, panel.Object(), "SettingsCloseButton", Tone::Red,
                                                    UiStyle::IconSprite(SpriteShape::Cross), 0.5f);
    // Sticks out of the panel's corner by 30 to the right and 36 upwards.
    UiStyle::Place(close.Object(), {1.0f, 1.0f}, {120.0f, 120.0f}, {30.0f, 36.0f}, {1.0f, 1.0f});

    Engine::UI::Button& music =
        ToggleRow(scene, panel.Object(), "MusicRow", "MusicToggle", SpriteShape::Music, t.Text("music"), -130.0f);
    Engine::UI::Button& sound =
        ToggleRow(scene, panel.Object(), "SoundRow", "SoundToggle", SpriteShape::Speaker, t.Text("sound"), -310.0f);
    Engine::UI::Button& haptics = ToggleRow(scene, panel.Object(), "HapticsRow", "HapticsToggle", SpriteShape::Vibrate,
                                            t.Text("haptics"), -490.0f);

    Engine::UI::Button& back =
        UiStyle::TextButton(scene, panel.Object(), "BackToMainButton", Tone::Orange, t.Text("mainMenu"), 56.0f);
    // Its top is 172 + 150 = 322 above the panel's bottom, or 678 under its top, which leaves 38
    // below the last toggle row.
    UiStyle::Place(back.Object(), {0.5f, 0.0f}, {560.0f, 150.0f}, {0.0f, 172.0f}, {0.5f, 0.0f});
    Engine::SceneObject& backFace = *back.Object().FindChild("Face");
    Engine::UI::Image& home = UiStyle::Image(scene, backFace, "HomeIcon", UiStyle::IconSprite(SpriteShape::Home));
    home.SetPreserveAspect(true);
    UiStyle::Place(home.Object(), {0.0f, 0.5f}, {76.0f, 76.0f}, {34.0f, 0.0f}, {0.0f, 0.5f});
    // Moves the caption 40 to the right to balance the home icon at the left end.
    if (Engine::SceneObject* caption = backFace.FindChild("Label"))
        Engine::UI::RectTransform::Of(*caption).SetAnchoredPosition({40.0f, 0.0f});

    Engine::UI::TextLabel& idCaption =
        UiStyle::Label(scene, panel.Object(), "PlayerIdCaption", t.Text("playerId"), 26.0f, UiStyle::kMuted);
    // Caption and id are stacked under the back button: the id covers 50 to 90 above the panel's
    // bottom, the caption 92 to 128, and the button starts at 172.
    UiStyle::Place(idCaption.Object(), {0.5f, 0.0f}, {700.0f, 36.0f}, {0.0f, 92.0f}, {0.5f, 0.0f});
    Engine::UI::TextLabel& id = UiStyle::Label(scene, panel.Object(), "PlayerIdText", "", 28.0f, UiStyle::kMuted);
    id.SetBold(false);
    UiStyle::Place(id.Object(), {0.5f, 0.0f}, {760.0f, 40.0f}, {0.0f, 50.0f}, {0.5f, 0.0f});

    // The controller's only links to these objects are set here, so a new control must be assigned
    // as well as built.
    screen.playfabID = &id;
    screen.Music = &music;
    screen.SoundEffects = &sound;
    screen.Haptics = &haptics;
    screen.CloseButton = &close;
    screen.backToMain = &back;
    screen.fadeBG = &dim;
    screen.SettingsHolder = &holder;
    // One red cross serves all three toggles. No mark for the on state is handed over, since the
    // toggles' images are created with it.
    const Engine::UI::Sprite off = OffSprite();
    screen.MusicOffSpr = off;
    screen.SoundEffectsOffSpr = off;
    screen.HapticsOffSpr = off;
    // Runs after the assignments above, so the screen it receives already has its own controls.
    TransferDialogScreen::Build(scene, panel.Object(), screen, t);
}

} // namespace Content
