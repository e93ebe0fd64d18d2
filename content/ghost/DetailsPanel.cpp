/*
 * Adds a details panel and the button for it to the game over screen. The panel holds one row per
 * kick figure and, below them, a framed picture with a legend for its two curves. Build creates
 * the widgets first and then stores their addresses in a KickDetailsView, which is what fills and
 * shows them. It needs a screen object that exists already and a recorder that stays alive as long
 * as the view uses it.
 */
#include "content/ghost/DetailsPanel.h"

#include <array>

#include "content/ui/UiStyle.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/custom/ItemPicture.h"
#include "game/ghost/KickCurve.h"
#include "game/ghost/KickDetailsView.h"
#include "game/ghost/KickRecorder.h"
#include "game/ui/GameOverUIController.h"

namespace Content {

namespace {

using Code::Game::Ghost::KickDetailsView;
using Engine::UI::Alignment;

constexpr float kRowHeight = 50.0f;
constexpr float kFirstRowY = -36.0f;

// The order must follow the row indices of KickDetailsView, since the same index picks the caption
// and the value. The array takes its size from kRows, so a new row needs a caption here; a missing
// one would be a null pointer.
const std::array<const char*, KickDetailsView::kRows> kCaptions = {
    "TAP", "FLIGHT", "BOUNCES", "DUNES", "ROLL", "DISTANCE", "STEERING", "GOAL BONUS", "TO BEST"};

// Builds one line and returns only its value label, the part that changes later. The caption is
// fixed.
Engine::UI::TextLabel& Row(Engine::Scene& scene, Engine::SceneObject& panel, std::size_t index)
{
    // Rows run downwards from the panel's top: row 0 is at -36, row 1 at -86 and row 8 at -436.
    const float y = kFirstRowY - kRowHeight * static_cast<float>(index);
    // The distance row stands out with a rule above it, brighter text and a larger value.
    const bool total = index == KickDetailsView::Distance;
    Engine::SceneObject& row = UiStyle::Rect(scene, panel, std::string("Row") + kCaptions[index]);
    UiStyle::Place(row, {0.5f, 1.0f}, {720.0f, kRowHeight}, {0.0f, y}, {0.5f, 1.0f});
    if (total) {
        Engine::UI::Image& rule = UiStyle::Image(scene, row, "Rule", UiStyle::InsetSprite(4.0f));
        UiStyle::Place(rule.Object(), {0.5f, 1.0f}, {720.0f, 4.0f}, {0.0f, 0.0f}, {0.5f, 1.0f});
    }
    Engine::UI::TextLabel& caption = UiStyle::Label(scene, row, "Caption", kCaptions[index], 32.0f,
                                                    total ? UiStyle::kWhite : UiStyle::kMuted, Alignment::MiddleLeft);
    // The caption's 340 and the value's 380 add up to the row's 720, so the two do not overlap.
    UiStyle::Place(caption.Object(), {0.0f, 0.5f}, {340.0f, 44.0f}, {0.0f, 0.0f}, {0.0f, 0.5f});
    Engine::UI::TextLabel& value = UiStyle::Label(scene, row, "Value", "0", total ? 40.0f : 34.0f,
                                                  total ? UiStyle::kGold : UiStyle::kWhite, Alignment::MiddleRight);
    UiStyle::Place(value.Object(), {1.0f, 0.5f}, {380.0f, 48.0f}, {0.0f, 0.0f}, {1.0f, 0.5f});
    return value;
}

} // namespace

void DetailsPanel::Build(Engine::Scene& scene, Code::Game::UI::GameOverUIController& screen,
                         Code::Game::Ghost::KickRecorder& recorder)
{
    Engine::SceneObject& root = screen.Object();
    Engine::UI::Image& panel = UiStyle::Panel(scene, root, "DetailsPanel");
    UiStyle::Place(panel.Object(), {0.5f, 1.0f}, {820.0f, 780.0f}, {0.0f, -140.0f}, {0.5f, 1.0f});
    // A second layer under the lines, so the card and the field behind do not show through.
    Engine::UI::Image& backing =
        UiStyle::Image(scene, panel.Object(), "Backing", UiStyle::InsetSprite(UiStyle::kPanelRadius));
    UiStyle::Fill(backing.Object(), 6.0f);
    Engine::UI::Button& toggle =
        UiStyle::TextButton(scene, root, "DetailsButton", UiStyle::Tone::Blue, "DETAILS", 40.0f);
    // The panel starts at -140 and is 780 high, so it ends at -920; the button follows 20 below.
    // Moving or resizing the panel means moving this too.
    UiStyle::Place(toggle.Object(), {0.5f, 1.0f}, {300.0f, 96.0f}, {0.0f, -940.0f}, {0.5f, 1.0f});
    // The panel hides itself, so the view lives on the button, which stays.
    auto& view = toggle.Object().AddComponent<KickDetailsView>();
    // Each label is stored under its own row index, which the view relies on to address a figure.
    for (std::size_t i = 0; i < KickDetailsView::kRows; ++i) view.values[i] = &Row(scene, panel.Object(), i);

    Engine::SceneObject& curve = UiStyle::Rect(scene, panel.Object(), "KickCurve");
    UiStyle::Place(curve, {0.5f, 0.0f}, {720.0f, 270.0f}, {0.0f, 28.0f}, {0.5f, 0.0f});
    Engine::UI::Image& well = UiStyle::Image(scene, curve, "Well", UiStyle::InsetSprite());
    UiStyle::Fill(well.Object());
    Engine::SceneObject& picture = UiStyle::Rect(scene, curve, "Picture");
    UiStyle::Fill(picture, 10.0f);
    auto& shown = picture.AddComponent<Code::Game::UI::ItemPicture>();
    // The picture is only for looking at, so it must not catch pointer input.
    shown.Image().SetRaycastTarget(false);
    // The legend in the curves' own colours.
    const Code::Game::Ghost::KickCurve::Look look;
    Engine::UI::TextLabel& best =
        UiStyle::Label(scene, curve, "LegendBest", "BEST", 26.0f, look.best, Alignment::UpperRight);
    // BEST takes the corner: its right edge is at -16 and its left at -126. The other legend ends
    // at -136, which leaves 10 between them.
    UiStyle::Place(best.Object(), {1.0f, 1.0f}, {110.0f, 36.0f}, {-16.0f, -10.0f}, {1.0f, 1.0f});
    Engine::UI::TextLabel& legend =
        UiStyle::Label(scene, curve, "Legend", "THIS KICK", 26.0f, look.kick, Alignment::UpperRight);
    UiStyle::Place(legend.Object(), {1.0f, 1.0f}, {200.0f, 36.0f}, {-136.0f, -10.0f}, {1.0f, 1.0f});

    // The view gets plain addresses of widgets in this screen, so they have to exist as long as it
    // uses them.
    view.recorder = &recorder;
    view.toggle = &toggle;
    view.panel = &panel.Object();
    view.picture = &shown;
}

} // namespace Content
