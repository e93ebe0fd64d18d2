/*
 * Lays out the game-over screen and hands its changing parts to the controller. Helpers build the
 * repeated or optional pieces: a row of the card, the new-best banner with its stars, and the gem
 * tab. Build places them on the card, adds the buttons to the screen's root, and ends by storing
 * labels, buttons and title texts in the controller's fields. The leaderboard code later finds the
 * card by its name "ResultCard" and reads newBestBanner, so this layout has to be built before it.
 */
#include "content/screens/GameOverScreen.h"

#include <vector>

#include "content/screens/LoopTuning.h"
#include "content/ui/UiStyle.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiTweens.h"
#include "game/ui/GameOverUIController.h"
#include "game/ads/RewardedVideoAdButton.h"

namespace Content {

namespace {

using Engine::UI::Alignment;
using Engine::UI::SpriteShape;

// A "CAPTION ........ value" line of the result card.
Engine::UI::TextLabel& ResultRow(Engine::Scene& scene, Engine::SceneObject& card, const char* name,
                                 const std::string& caption, float y, glm::vec4 valueColor)
{
    // The row hangs from the card's top edge by its own top edge, so y is the distance down as a
    // negative number. Rows are 96 high and Build sets them 110 apart (-100, -210, -320), leaving
    // gaps of 14.
    Engine::UI::Image& well = UiStyle::Image(scene, card, name, UiStyle::InsetSprite());
    UiStyle::Place(well.Object(), {0.5f, 1.0f}, {680.0f, 96.0f}, {0.0f, y}, {0.5f, 1.0f});
    Engine::UI::TextLabel& label =
        UiStyle::Label(scene, well.Object(), "Caption", caption, 38.0f, UiStyle::kMuted, Alignment::MiddleLeft);
    UiStyle::Place(label.Object(), {0.0f, 0.5f}, {300.0f, 56.0f}, {34.0f, 0.0f}, {0.0f, 0.5f});
    Engine::UI::TextLabel& value =
        UiStyle::Label(scene, well.Object(), "Value", "0", 56.0f, valueColor, Alignment::MiddleRight);
    UiStyle::Place(value.Object(), {1.0f, 0.5f}, {360.0f, 72.0f}, {-34.0f, 0.0f}, {1.0f, 0.5f});
    // Only the value label is returned; the well can still be reached as its parent, which Build
    // uses to add the coin.
    return value;
}

// The NEW BEST ribbon over the result card and the stars it flings out when it pops in.
Engine::SceneObject& NewBestBanner(Engine::Scene& scene, Engine::SceneObject& card, const LoopTuning& t,
                                   std::vector<Engine::Handle<Engine::SceneObject>>& burst)
{
    Engine::UI::Image& banner =
        UiStyle::Image(scene, card, "NewBestBanner", UiStyle::ButtonFaceSprite(UiStyle::Tone::Red, 30.0f));
    // The banner is centred 118 above the card's top edge and is 92 high, so it spans 72 to 164
    // above it. The title ribbon reaches 60 above, which leaves 12 between them.
    UiStyle::Place(banner.Object(), {0.5f, 1.0f}, {440.0f, 92.0f}, {0.0f, 118.0f}, {0.5f, 0.5f});
    for (int i = 0; i < 10; ++i) {
        Engine::UI::Image& star =
            UiStyle::Image(scene, banner.Object(), "BurstStar", UiStyle::IconSprite(SpriteShape::Star, UiStyle::kGold));
        star.SetPreserveAspect(true);
        // Even stars are 64 wide and odd ones 44, five of each. All start at the banner's centre
        // and are children of the banner, so they are hidden along with it.
        const float size = i % 2 == 0 ? 64.0f : 44.0f;
        UiStyle::Place(star.Object(), {0.5f, 0.5f}, {size, size}, {0.0f, 0.0f});
        // The list is only appended to here, so the caller has to empty it first.
        burst.push_back(&star.Object());
    }
    // The text is made after the stars so that it is drawn over them.
    Engine::UI::TextLabel& label = UiStyle::Label(scene, banner.Object(), "NewBestText", t.Text("newBest"), 60.0f);
    UiStyle::Fill(label.Object(), 8.0f);
    banner.Object().SetActive(false);
    return banner.Object();
}

// "+2 [gem]" on the card's lower edge when a special goal paid gems: a tab that belongs to the card,
// clear of the ball's distance and reward markers in the world below.
Engine::SceneObject& GemLine(Engine::Scene& scene, Engine::SceneObject& card, const LoopTuning& t,
                             Engine::UI::TextLabel*& amount)
{
    Engine::UI::Image& pill = UiStyle::Image(scene, card, "GemLine", UiStyle::PillSprite());
    // The top edge sits 40 above the card's lower edge and the tab is 100 high, so 60 of it hangs
    // below the card.
    UiStyle::Place(pill.Object(), {0.5f, 0.0f}, {520.0f, 100.0f}, {0.0f, 40.0f}, {0.5f, 1.0f});
    Engine::UI::TextLabel& caption =
        UiStyle::Label(scene, pill.Object(), "Caption", t.Text("gems"), 38.0f, UiStyle::kMuted, Alignment::MiddleLeft);
    UiStyle::Place(caption.Object(), {0.0f, 0.5f}, {220.0f, 56.0f}, {40.0f, 0.0f}, {0.0f, 0.5f});
    Engine::UI::TextLabel& value =
        UiStyle::Label(scene, pill.Object(), "GemText", "+2", 56.0f, UiStyle::kGem, Alignment::MiddleRight);
    UiStyle::Place(value.Object(), {1.0f, 0.5f}, {160.0f, 72.0f}, {-110.0f, 0.0f}, {1.0f, 0.5f});
    Engine::UI::Image& gem = UiStyle::Image(scene, pill.Object(), "Gem", UiStyle::GemSprite());
    gem.SetPreserveAspect(true);
    UiStyle::Place(gem.Object(), {1.0f, 0.5f}, {64.0f, 64.0f}, {-34.0f, 0.0f}, {1.0f, 0.5f});
    // Starts hidden, because most of the layout applies to every result but this tab only to one
    // that paid gems. The "+2" is just a placeholder.
    pill.Object().SetActive(false);
    // The tab itself is the return value, so its amount label goes out through the reference
    // parameter.
    amount = &value;
    return pill.Object();
}

} // namespace

void GameOverScreen::Build(Engine::Scene& scene, Code::Game::UI::GameOverUIController& screen, const LoopTuning& t)
{
    Engine::SceneObject& root = screen.Object();

    Engine::UI::Button& settings = UiStyle::IconButton(scene, root, "GameOverSettingsButton", UiStyle::Tone::Blue,
                                                       UiStyle::IconSprite(SpriteShape::Gear), 0.62f);
    UiStyle::Place(settings.Object(), {1.0f, 1.0f}, {120.0f, 120.0f}, {-36.0f, -28.0f}, {1.0f, 1.0f});

    Engine::UI::Image& card = UiStyle::Panel(scene, root, "ResultCard");
    UiStyle::Place(card.Object(), {0.5f, 1.0f}, {760.0f, 470.0f}, {0.0f, -170.0f}, {0.5f, 1.0f});
    Engine::UI::Image& ribbon =
        UiStyle::Image(scene, card.Object(), "TitleRibbon", UiStyle::ButtonFaceSprite(UiStyle::Tone::Gold, 40.0f));
    // The ribbon straddles the card's top edge: 60 above it and 70 below. The first row starts at
    // 100 below, so 30 stay free between them.
    UiStyle::Place(ribbon.Object(), {0.5f, 1.0f}, {620.0f, 130.0f}, {0.0f, 60.0f}, {0.5f, 1.0f});
    Engine::UI::TextLabel& title = UiStyle::Label(scene, ribbon.Object(), "Title", t.Text("runTitle"), 76.0f);
    UiStyle::Fill(title.Object(), 12.0f);

    Engine::UI::TextLabel& distance =
        ResultRow(scene, card.Object(), "DistanceRow", t.Text("distance"), -100.0f, UiStyle::kWhite);
    Engine::UI::TextLabel& best = ResultRow(scene, card.Object(), "BestRow", t.Text("best"), -210.0f, UiStyle::kWhite);
    Engine::UI::TextLabel& reward =
        ResultRow(scene, card.Object(), "RewardRow", t.Text("reward"), -320.0f, UiStyle::kGold);
    // ResultRow names each value label "Value"; the new name lets this one be told apart from
    // those of the other rows.
    reward.Object().SetName("RewardText");
    Engine::UI::Image& coin = UiStyle::Image(scene, *reward.Object().Parent(), "Coin", UiStyle::CoinSprite());
    coin.SetPreserveAspect(true);
    UiStyle::Place(coin.Object(), {1.0f, 0.5f}, {64.0f, 64.0f}, {-30.0f, 0.0f}, {1.0f, 0.5f});
    // The coin covers 30 to 94 from the right edge, so the amount moves from the usual 34 to 110
    // and keeps a gap of 16.
    Engine::UI::RectTransform::Of(reward.Object()).SetAnchoredPosition({-110.0f, 0.0f});
    Engine::UI::TextLabel* gemAmount = nullptr;
    screen.gemLine = &GemLine(scene, card.Object(), t, gemAmount);
    screen.gemText = gemAmount;
    // NewBestBanner appends its ten stars, so clearing first keeps stars from an earlier build out
    // of the list.
    screen.burst.clear();
    screen.newBestBanner = &NewBestBanner(scene, card.Object(), t, screen.burst);

    Engine::UI::Button& scorex2 =
        UiStyle::TextButton(scene, root, "ScoreX2Button", UiStyle::Tone::Purple, t.Text("scoreX2"), 64.0f);
    // Measured from the bottom, the offer spans 420 to 590 and Retry 150 to 350, so 70 separate
    // them. Moving or resizing one means checking the other.
    UiStyle::Place(scorex2.Object(), {0.5f, 0.0f}, {560.0f, 170.0f}, {0.0f, 420.0f}, {0.5f, 0.0f});
    // The icon and the shifted caption belong to the button's inner "Face", not its root. The
    // result is dereferenced directly, so TextButton has to keep a child of that name.
    Engine::SceneObject& x2Face = *scorex2.Object().FindChild("Face");
    Engine::UI::Image& play = UiStyle::Image(scene, x2Face, "PlayIcon", UiStyle::IconSprite(SpriteShape::Play));
    play.SetPreserveAspect(true);
    UiStyle::Place(play.Object(), {0.0f, 0.5f}, {80.0f, 80.0f}, {30.0f, 0.0f}, {0.0f, 0.5f});
    // Moves the caption right by 40 to make room for the icon, which takes up 30 to 110 from the
    // left.
    if (Engine::SceneObject* caption = x2Face.FindChild("Label"))
        Engine::UI::RectTransform::Of(*caption).SetAnchoredPosition({40.0f, 0.0f});
    // The controller's Scorex2 field gets this component, not the Button on the same object,
    // unlike retry and Settings, which get Buttons.
    auto& offer = scorex2.Object().AddComponent<RewardedVideoAdButton>();
    // The offer breathes like the kick button, a little softer.
    Engine::UI::UiTweens::Scale(Engine::UI::RectTransform::Of(scorex2.Object()), {1.04f, 1.04f, 1.0f}, 0.5f)
        .SetEase(Engine::Ease::InOutSine)
        .SetLoops(-1, Engine::LoopType::Yoyo);

    Engine::UI::Button& retry =
        UiStyle::TextButton(scene, root, "RetryButton", UiStyle::Tone::Green, t.Text("retry"), 88.0f);
    UiStyle::Place(retry.Object(), {0.5f, 0.0f}, {600.0f, 200.0f}, {0.0f, 150.0f}, {0.5f, 0.0f});

    // Both titles are handed over with the label, as the label alone holds only the run title it
    // was built with.
    screen.runTitle = t.Text("runTitle");
    screen.goalTitle = t.Text("goalTitle");
    screen.retry = &retry;
    screen.Settings = &settings;
    screen.Scorex2 = &offer;
    screen.titleText = &title;
    screen.distanceText = &distance;
    screen.bestText = &best;
    screen.rewardText = &reward;
}

} // namespace Content
