/*
 * Lays out the dialog that moves a player between devices by code and hands its parts to the
 * component that runs it. Build makes the opening button on the settings panel, then a backing
 * whose children form the dialog, and last adds a TransferDialog to the settings panel and fills
 * in its fields. The rows hang from the panel's top edge by a top-centre anchor and pivot, so a
 * row's y is where its top edge lies and its bottom is y minus its height. Nothing stacks them
 * automatically: a taller row means moving those below it by hand.
 */
#include "content/screens/TransferDialogScreen.h"

#include "content/screens/LoopTuning.h"
#include "content/ui/UiStyle.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/SettingsMenuUIController.h"
#include "game/ui/TransferDialog.h"

namespace Content {

namespace {

using Engine::UI::Alignment;
using Tone = UiStyle::Tone;

// An empty entry counts as no entry, so a tuning text set to nothing shows the fallback and cannot
// blank a caption. The result is a string of its own, independent of the reference taken from the
// tuning.
std::string TextOr(const LoopTuning& t, const char* key, const char* fallback)
{
    const std::string& text = t.Text(key);
    return text.empty() ? fallback : text;
}

// The box carries the InputField, and its two child labels are joined to it at the end. Both
// labels have the same size and inset, so typed text appears where the placeholder stood. `y` is
// the top edge of the box.
Engine::UI::InputField& CodeField(Engine::Scene& scene, Engine::SceneObject& parent, float y)
{
    Engine::UI::Image& box =
        UiStyle::Image(scene, parent, "TransferCodeField", Engine::UI::Sprite::Rounded(26.0f, {1, 1, 1, 0.96f}), true);
    UiStyle::Place(box.Object(), {0.5f, 1.0f}, {620.0f, 108.0f}, {0.0f, y}, {0.5f, 1.0f});
    auto& field = box.Object().AddComponent<Engine::UI::InputField>();
    // The placeholder's pattern is 14 characters long with its dashes, so the limit leaves room
    // for two more.
    field.SetCharacterLimit(16);
    Engine::UI::TextLabel& text = UiStyle::Label(scene, box.Object(), "Text", "", 54.0f, UiStyle::kInk);
    text.ClearShadow();
    UiStyle::Fill(text.Object(), 20.0f);
    Engine::UI::TextLabel& placeholder =
        UiStyle::Label(scene, box.Object(), "Placeholder", "XXXX-XXXX-XXXX", 54.0f, {0.55f, 0.58f, 0.68f, 1.0f});
    placeholder.ClearShadow();
    UiStyle::Fill(placeholder.Object(), 20.0f);
    field.SetTextComponent(&text);
    field.SetPlaceholder(&placeholder);
    return field;
}

// A caption is 44 units tall, which fixes where the next row may begin: the one at -120 ends at
// -164, and the code well below it starts at -172.
Engine::UI::TextLabel& Caption(Engine::Scene& scene, Engine::SceneObject& parent, const char* name,
                               const std::string& text, float y)
{
    Engine::UI::TextLabel& label = UiStyle::Label(scene, parent, name, text, UiStyle::kSmallSize, UiStyle::kMuted);
    UiStyle::Place(label.Object(), {0.5f, 1.0f}, {720.0f, 44.0f}, {0.0f, y}, {0.5f, 1.0f});
    return label;
}

} // namespace

void TransferDialogScreen::Build(Engine::Scene& scene, Engine::SceneObject& settingsPanel,
                                 Code::Game::UI::SettingsMenuUIController& settings, const LoopTuning& t)
{
    Engine::UI::Button& open = UiStyle::TextButton(scene, settingsPanel, "MoveDeviceButton", Tone::Purple,
                                                   TextOr(t, "moveDevice", "MOVE TO ANOTHER DEVICE"), 40.0f);
    // Its parent is the settings panel and not the dialog's backing, so it stays when the dialog
    // hides. It takes the strip from -664 to -774, which the settings rows must leave free.
    UiStyle::Place(open.Object(), {0.5f, 1.0f}, {660.0f, 110.0f}, {0.0f, -664.0f}, {0.5f, 1.0f});

    // The dialog covers the settings panel and slides with it; an opaque face under its panel
    // keeps the settings rows from showing through.
    Engine::UI::Image& backing =
        UiStyle::Image(scene, settingsPanel, "TransferPanel",
                       Engine::UI::Sprite::Rounded(UiStyle::kPanelRadius, {0.06f, 0.10f, 0.24f, 1.0f}), true);
    UiStyle::Fill(backing.Object());
    Engine::SceneObject& p = backing.Object();
    // The panel sprite has the same corner radius as the backing, so the two outlines coincide
    // when both fill the settings panel.
    Engine::UI::Image& panel = UiStyle::Panel(scene, p, "TransferFace");
    UiStyle::Fill(panel.Object());

    Engine::UI::Image& ribbon = UiStyle::Image(scene, p, "TransferRibbon", UiStyle::ButtonFaceSprite(Tone::Purple, 40));
    // The positive y lifts the ribbon's top 56 units above the panel's edge; the other 64 of its
    // 120 units overlap the panel.
    UiStyle::Place(ribbon.Object(), {0.5f, 1.0f}, {700.0f, 120.0f}, {0.0f, 56.0f}, {0.5f, 1.0f});
    Engine::UI::TextLabel& title =
        UiStyle::Label(scene, ribbon.Object(), "Title", TextOr(t, "moveDeviceTitle", "ANOTHER DEVICE"), 60.0f);
    UiStyle::Fill(title.Object(), 14.0f);

    Engine::UI::Button& close = UiStyle::IconButton(scene, p, "TransferCloseButton", Tone::Red,
                                                    UiStyle::IconSprite(Engine::UI::SpriteShape::Cross), 0.5f);
    // With anchor and pivot both in the top right corner, the button sticks out 30 units to the
    // right of the panel and 36 above it.
    UiStyle::Place(close.Object(), {1.0f, 1.0f}, {120.0f, 120.0f}, {30.0f, 36.0f}, {1.0f, 1.0f});

    Caption(scene, p, "ThisDeviceCaption", TextOr(t, "thisDevice", "MOVING FROM THIS DEVICE"), -120.0f);
    Engine::UI::Image& well = UiStyle::Image(scene, p, "TransferCodeWell", UiStyle::InsetSprite());
    UiStyle::Place(well.Object(), {0.5f, 1.0f}, {700.0f, 130.0f}, {0.0f, -172.0f}, {0.5f, 1.0f});
    Engine::UI::TextLabel& code =
        UiStyle::Label(scene, well.Object(), "TransferCodeText", "----", 84.0f, UiStyle::kGold);
    UiStyle::Fill(code.Object(), 12.0f);
    Engine::UI::Button& getCode =
        UiStyle::TextButton(scene, p, "GetCodeButton", Tone::Green, TextOr(t, "getCode", "GET A CODE"), 48.0f);
    UiStyle::Place(getCode.Object(), {0.5f, 1.0f}, {520.0f, 116.0f}, {0.0f, -324.0f}, {0.5f, 1.0f});

    Caption(scene, p, "NewDeviceCaption", TextOr(t, "newDevice", "MOVING TO THIS DEVICE"), -486.0f);
    Engine::UI::InputField& field = CodeField(scene, p, -538.0f);
    Engine::UI::Button& enter =
        UiStyle::TextButton(scene, p, "EnterCodeButton", Tone::Blue, TextOr(t, "enterCode", "ENTER A CODE"), 48.0f);
    UiStyle::Place(enter.Object(), {0.5f, 1.0f}, {520.0f, 116.0f}, {0.0f, -672.0f}, {0.5f, 1.0f});

    Engine::UI::TextLabel& message = UiStyle::Label(scene, p, "TransferMessage", "", 38.0f, UiStyle::kWhite);
    // The lowest row runs from -830 to -920, so the settings panel has to be at least 920 units
    // tall to hold it.
    UiStyle::Place(message.Object(), {0.5f, 1.0f}, {780.0f, 90.0f}, {0.0f, -830.0f}, {0.5f, 1.0f});

    // On the settings panel, which stays active: the dialog itself hides.
    auto& dialog = settingsPanel.AddComponent<Code::Game::UI::TransferDialog>();
    // The backing is the parent of the ribbon, the close button and the rows, so switching off
    // this one object takes the whole dialog with it.
    dialog.panel = &p;
    dialog.openButton = &open;
    dialog.closeButton = &close;
    dialog.getCodeButton = &getCode;
    dialog.enterCodeButton = &enter;
    dialog.codeField = &field;
    dialog.codeLabel = &code;
    dialog.messageLabel = &message;
    // Read once, here, so the settings controller needs its backToMain set before Build is called.
    dialog.backToMain = settings.backToMain;
}

} // namespace Content
