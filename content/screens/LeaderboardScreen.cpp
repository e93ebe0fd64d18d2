/*
 * Builds the leaderboard overlay, the main-menu button that opens it and the rank line on the
 * game-over card. Build finds the canvas through the main menu, creates the overlay's root with
 * its controller, and lets the helpers fill the panel from top to bottom: tabs, rows, pager. Each
 * helper stores its widgets in the controller or returns them to be stored, so the controller
 * needs no search by name. The main menu must exist beforehand, and the game-over layout too if
 * the rank line is to appear.
 */
#include "content/screens/LeaderboardScreen.h"

#include <string>

#include "content/screens/LoopTuning.h"
#include "content/ui/UiStyle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/core/GameController.h"
#include "game/ui/custom/ItemPicture.h"
#include "game/ui/BestRankLine.h"
#include "game/ui/GameOverUIController.h"
#include "game/ui/LeaderboardUIController.h"
#include "game/ui/MainMenuUIController.h"

namespace Content {

namespace {

using Engine::UI::Alignment;
using Engine::UI::SpriteShape;
using Tone = UiStyle::Tone;
using Controller = Code::Game::UI::LeaderboardUIController;

constexpr float kPanelWidth = 960.0f;
constexpr float kPanelHeight = 1400.0f;
constexpr float kRowHeight = 84.0f;
constexpr float kRowGap = 6.0f;
// Rows step down by 84 + 6 = 90 from here. Ten rows end 1184 below the panel's top, clear of the
// pager buttons, which begin at 1250; an eleventh would reach 1274 and run into them.
constexpr float kRowsTop = -290.0f;
constexpr float kRoundButton = 124.0f;

// A text of the loop's data, or the screen's own default when the data has none.
std::string Text(const LoopTuning& t, const char* key, const char* fallback)
{
    // An empty text counts as missing, so the data cannot blank out a caption. The result is
    // returned by value and does not depend on the tuning staying alive.
    const std::string& text = t.Text(key);
    return text.empty() ? fallback : text;
}

// The podium on the main menu, under the player card button.
Engine::UI::Button& TrophyButton(Engine::Scene& scene, Engine::SceneObject& menu, const LoopTuning& t)
{
    Engine::UI::Button& button =
        UiStyle::IconButton(scene, menu, "LeaderboardButton", Tone::Blue,
                            UiStyle::IconSprite(SpriteShape::Podium, UiStyle::kWhite, UiStyle::kGold), 0.6f);
    UiStyle::Place(button.Object(), {1.0f, 1.0f}, {kRoundButton, kRoundButton}, {-36.0f, -420.0f}, {1.0f, 1.0f});
    Engine::UI::TextLabel& label =
        UiStyle::Label(scene, button.Object(), "Caption", Text(t, "leaderboard", "RANKS"), UiStyle::kSmallSize);
    // The caption's top edge is tied to the button's bottom edge, 6 below it, so it hangs under
    // the button and follows it.
    UiStyle::Place(label.Object(), {0.5f, 0.0f}, {200.0f, 44.0f}, {0.0f, -6.0f}, {0.5f, 1.0f});
    return button;
}

// Makes one button and one gold frame per tab and stores both under the same index, so
// tabButtons[i] and tabMarks[i] belong together. The captions and names hold four entries each, so
// kTabs may not exceed four without extending them.
void Tabs(Engine::Scene& scene, Engine::SceneObject& panel, Controller& screen, const LoopTuning& t)
{
    const std::string captions[] = {Text(t, "boardWorld", "WORLD"), Text(t, "boardAround", "AROUND ME"),
                                    Text(t, "boardNations", "NATIONS"), Text(t, "boardToday", "TODAY")};
    const char* names[] = {"BoardTabWorld", "BoardTabAround", "BoardTabNations", "BoardTabToday"};
    constexpr float width = 210.0f;
    constexpr float gap = 12.0f;
    for (int i = 0; i < Controller::kTabs; ++i) {
        // Centres four tabs around the panel's middle: with a step of 210 + 12 = 222 the positions
        // are -333, -111, 111 and 333. The 1.5 is half of the last index, 3, and has to change
        // with the number of tabs.
        const float x = (static_cast<float>(i) - 1.5f) * (width + gap);
        // The gold frame behind the tab that shows.
        Engine::UI::Image& mark =
            UiStyle::Image(scene, panel, std::string(names[i]) + "Mark",
                           Engine::UI::Sprite::Rounded(UiStyle::kButtonRadius + 6.0f, UiStyle::kGold));
        // The frame is 14 wider and 14 higher than the tab and starts 7 above it, so a rim of 7
        // shows on each side. It is made before the tab so that it is drawn behind it.
        UiStyle::Place(mark.Object(), {0.5f, 1.0f}, {width + 14.0f, 110.0f}, {x, -143.0f}, {0.5f, 1.0f});
        Engine::UI::Button& tab = UiStyle::TextButton(scene, panel, names[i], Tone::Blue, captions[i], 30.0f);
        UiStyle::Place(tab.Object(), {0.5f, 1.0f}, {width, 96.0f}, {x, -150.0f}, {0.5f, 1.0f});
        screen.tabButtons[i] = &tab;
        screen.tabMarks[i] = &mark.Object();
    }
}

// Builds one row and returns pointers to the parts that change with the entry shown. The scene
// owns the objects; the slot only refers to them, so a row is meant to be refilled, not rebuilt.
Controller::RowSlot Row(Engine::Scene& scene, Engine::SceneObject& panel, int index)
{
    const std::string name = "BoardRow" + std::to_string(index);
    // The index counts downwards from the top: row 0 lies at -290, row 3 at -290 - 3 * 90 = -560.
    const float y = kRowsTop - static_cast<float>(index) * (kRowHeight + kRowGap);
    Engine::UI::Image& well = UiStyle::Image(scene, panel, name, UiStyle::InsetSprite(22.0f));
    UiStyle::Place(well.Object(), {0.5f, 1.0f}, {kPanelWidth - 80.0f, kRowHeight}, {0.0f, y}, {0.5f, 1.0f});

    Engine::UI::Sprite ownSprite = Engine::UI::Sprite::Rounded(22.0f, {1.0f, 0.83f, 0.22f, 0.30f});
    ownSprite.outlineWidth = 4.0f;
    ownSprite.outlineColor = UiStyle::kGold;
    // Made right after the well and before the texts and flag, so the tint covers the well but not
    // the content. Its alpha of 0.30 lets the well show through.
    Engine::UI::Image& own = UiStyle::Image(scene, well.Object(), "OwnMark", ownSprite);
    UiStyle::Fill(own.Object());

    Engine::UI::TextLabel& place =
        UiStyle::Label(scene, well.Object(), "Place", "#1", 38.0f, UiStyle::kGold, Alignment::MiddleLeft);
    UiStyle::Place(place.Object(), {0.0f, 0.5f}, {120.0f, 60.0f}, {22.0f, 0.0f}, {0.0f, 0.5f});

    Engine::UI::Image& frame =
        UiStyle::Image(scene, well.Object(), "FlagFrame", Engine::UI::Sprite::Rounded(8.0f, UiStyle::kWhite));
    UiStyle::Place(frame.Object(), {0.0f, 0.5f}, {84.0f, 58.0f}, {150.0f, 0.0f}, {0.0f, 0.5f});
    Engine::SceneObject& flagObject = UiStyle::Rect(scene, frame.Object(), "Flag");
    auto& raw = flagObject.AddComponent<Engine::UI::RawImage>();
    // The flag is only a picture, so it must not catch pointer input meant for what lies around
    // it.
    raw.SetRaycastTarget(false);
    auto& flag = flagObject.AddComponent<Code::Game::UI::ItemPicture>();
    // The inset of 4 leaves the white frame visible as a border, so the flag takes up 76 by 50 of
    // the 84 by 58.
    UiStyle::Fill(flagObject, 4.0f);

    Engine::UI::TextLabel& label =
        UiStyle::Label(scene, well.Object(), "Name", "", 38.0f, UiStyle::kWhite, Alignment::MiddleLeft);
    // The name starts at 256, which is 22 past the flag frame's right edge at 150 + 84 = 234.
    UiStyle::Place(label.Object(), {0.0f, 0.5f}, {430.0f, 60.0f}, {256.0f, 0.0f}, {0.0f, 0.5f});
    Engine::UI::TextLabel& value =
        UiStyle::Label(scene, well.Object(), "Value", "", 38.0f, UiStyle::kWhite, Alignment::MiddleRight);
    UiStyle::Place(value.Object(), {1.0f, 0.5f}, {200.0f, 60.0f}, {-24.0f, 0.0f}, {1.0f, 0.5f});

    Controller::RowSlot slot;
    slot.root = &well.Object();
    slot.ownMark = &own.Object();
    slot.place = &place;
    slot.flag = &flag;
    slot.name = &label;
    slot.value = &value;
    return slot;
}

// Adds the two page buttons and the page text along the panel's bottom edge and stores them in the
// controller. They only get their places here; turning pages is up to the controller.
void Pager(Engine::Scene& scene, Engine::SceneObject& panel, Controller& screen)
{
    // The arrows are text characters, not icons, so the interface font needs glyphs for both.
    Engine::UI::Button& previous =
        UiStyle::TextButton(scene, panel, "BoardPreviousPage", Tone::Orange, "\u2039", 80.0f);
    UiStyle::Place(previous.Object(), {0.5f, 0.0f}, {130.0f, 110.0f}, {-260.0f, 40.0f}, {0.5f, 0.0f});
    Engine::UI::Button& next = UiStyle::TextButton(scene, panel, "BoardNextPage", Tone::Orange, "\u203A", 80.0f);
    UiStyle::Place(next.Object(), {0.5f, 0.0f}, {130.0f, 110.0f}, {260.0f, 40.0f}, {0.5f, 0.0f});
    Engine::UI::TextLabel& page = UiStyle::Label(scene, panel, "BoardPageText", "", 36.0f, UiStyle::kMuted);
    // The text is centred on the buttons: 65 + 60 / 2 = 95, the same as 40 + 110 / 2.
    UiStyle::Place(page.Object(), {0.5f, 0.0f}, {300.0f, 60.0f}, {0.0f, 65.0f}, {0.5f, 0.0f});
    screen.previousPage = &previous;
    screen.nextPage = &next;
    screen.pageText = &page;
}

// The place on the boards after a new best, along the bottom of the game-over card.
void RankLine(Engine::Scene& scene, Code::Game::GameController& controller, const LoopTuning& t)
{
    Code::Game::UI::GameOverUIController* gameOver = controller.GameOverUIController.Get();
    // The card is found by the name GameOverScreen gives it, so renaming it there would end in the
    // warning below. A missing game-over screen takes the same way out.
    Engine::SceneObject* card = gameOver ? gameOver->Object().FindChild("ResultCard") : nullptr;
    if (!card) {
        Engine::Log::Warning("Leaderboard: the game-over screen has no result card; no rank line is shown");
        return;
    }
    Engine::UI::TextLabel& label = UiStyle::Label(scene, *card, "BestRankText", "", 34.0f, UiStyle::kGold);
    UiStyle::Place(label.Object(), {0.5f, 0.0f}, {700.0f, 48.0f}, {0.0f, 18.0f}, {0.5f, 0.0f});
    label.Object().SetActive(false);
    // The component sits on the card, not on the label, because the label starts switched off.
    auto& line = card->AddComponent<Code::Game::UI::BestRankLine>();
    // Read once at build time, so GameOverScreen::Build has to have set the banner already.
    line.newBestBanner = gameOver->newBestBanner;
    line.label = &label;
    line.controller = &controller;
    line.format = Text(t, "bestRank", "#{world} in the world \u00b7 #{nation} in {country}");
    // A second wording with no nation or country in it, for a rank that has only a world place.
    line.worldOnlyFormat = Text(t, "bestRankWorld", "#{world} in the world");
}

} // namespace

void LeaderboardScreen::Build(Engine::Scene& scene, Code::Game::GameController& controller, const LoopTuning& t)
{
    Code::Game::UI::MainMenuUIController* menu = controller.MainMenuUIController.Get();
    // The canvas is taken to be the menu's direct parent. Checking it also covers a missing menu,
    // so menu can be used freely after the return.
    Engine::SceneObject* canvas = menu ? menu->Object().Parent() : nullptr;
    if (!canvas) {
        Engine::Log::Error("Leaderboard: the scene has no main menu under a canvas; no leaderboard is built");
        return;
    }
    // Created under the canvas after the screens already there, so the overlay is drawn over them.
    Engine::SceneObject& root = scene.CreateObject("Leaderboard", canvas);
    Engine::UI::RectTransform::Of(root).Stretch();
    auto& screen = root.AddComponent<Controller>();
    screen.controller = &controller;
    // The button is a child of the menu, not of the overlay, so it is visible with the menu while
    // the board is closed.
    screen.openButton = &TrophyButton(scene, menu->Object(), t);

    Engine::UI::Image& dim = UiStyle::Image(scene, root, "BoardDim", UiStyle::DimSprite(), true);
    // A negative inset pushes the dim layer 4 past each edge, so no bright seam shows at the
    // border.
    UiStyle::Fill(dim.Object(), -4.0f);
    dim.SetAlpha(0.75f);

    Engine::UI::Image& panel = UiStyle::Panel(scene, root, "BoardPanel");
    UiStyle::Place(panel.Object(), {0.5f, 0.5f}, {kPanelWidth, kPanelHeight}, {0.0f, 0.0f});

    Engine::UI::Image& ribbon =
        UiStyle::Image(scene, panel.Object(), "TitleRibbon", UiStyle::ButtonFaceSprite(Tone::Gold, 40.0f));
    UiStyle::Place(ribbon.Object(), {0.5f, 1.0f}, {640.0f, 130.0f}, {0.0f, 56.0f}, {0.5f, 1.0f});
    Engine::UI::TextLabel& title =
        UiStyle::Label(scene, ribbon.Object(), "Title", Text(t, "leaderboardTitle", "LEADERBOARD"), 72.0f);
    UiStyle::Fill(title.Object(), 12.0f);

    Engine::UI::Button& close = UiStyle::IconButton(scene, panel.Object(), "BoardCloseButton", Tone::Red,
                                                    UiStyle::IconSprite(SpriteShape::Cross), 0.5f);
    UiStyle::Place(close.Object(), {1.0f, 1.0f}, {120.0f, 120.0f}, {30.0f, 36.0f}, {1.0f, 1.0f});
    screen.closeButton = &close;

    Tabs(scene, panel.Object(), screen, t);
    // Row i goes into slot i, so the slots run from the top of the panel to the bottom.
    for (int i = 0; i < Controller::kRowSlots; ++i) screen.rows[i] = Row(scene, panel.Object(), i);
    Pager(scene, panel.Object(), screen);

    Engine::UI::Image& status = UiStyle::Image(scene, panel.Object(), "BoardStatus", UiStyle::PillSprite());
    // Placed 670 to 800 below the panel's top, about the middle of the row area, and made after
    // the rows so that it lies over them.
    UiStyle::Place(status.Object(), {0.5f, 1.0f}, {820.0f, 130.0f}, {0.0f, kRowsTop - 380.0f}, {0.5f, 1.0f});
    Engine::UI::TextLabel& statusText = UiStyle::Label(scene, status.Object(), "Text", "", 40.0f);
    UiStyle::Fill(statusText.Object(), 20.0f);
    screen.statusPanel = &status.Object();
    screen.statusText = &statusText;

    screen.loadingText = Text(t, "boardLoading", "LOADING...");
    // The {best} marker has to survive in any replacement text, as it marks where the player's own
    // best belongs.
    screen.offlineText = Text(t, "boardOffline", "Offline \u2014 your best: {best}");
    screen.emptyText = Text(t, "boardEmpty", "NO KICKS ON THIS BOARD YET");
    screen.pageWord = Text(t, "boardPage", "PAGE");
    // Comes last and stands apart: if the card is missing, only the rank line is left out and the
    // board is already complete.
    RankLine(scene, controller, t);
}

} // namespace Content
