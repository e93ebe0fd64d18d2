#include "content/daily/DayCard.h"

#include "content/ui/UiStyle.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/custom/ItemPicture.h"
#include "game/ui/custom/ShareButton.h"
#include "game/daily/DailyShare.h"
#include "game/daily/LeaderRace.h"
#include "game/ghost/KickRecorder.h"
#include "game/ui/GameOverUIController.h"

namespace Content {

namespace {

using Engine::UI::Alignment;

} // namespace

// Needs the screen's object as the parent and a recorder that stays alive as long as the
// DailyShare that is given its address.
void DayCard::Build(Engine::Scene& scene, Code::Game::UI::GameOverUIController& screen,
                    Code::Game::Ghost::KickRecorder& recorder)
{
    Engine::SceneObject& root = screen.Object();
    // DailyShare sits on an object of its own beside the card, so switching the card off does not
    // switch off the component that holds it.
    Engine::SceneObject& keeper = UiStyle::Rect(scene, root, "DayCardKeeper");
    UiStyle::Place(keeper, {0.5f, 1.0f}, {1.0f, 1.0f}, {0.0f, 0.0f});
    auto& share = keeper.AddComponent<Code::Game::Daily::DailyShare>();

    // The card is 548 high and its face takes the upper 460. The 88 left below hold the 84 high
    // SHARE button with a gap of 4.
    Engine::SceneObject& card = UiStyle::Rect(scene, root, "DayCard");
    UiStyle::Place(card, {0.5f, 1.0f}, {760.0f, 548.0f}, {0.0f, -770.0f}, {0.5f, 1.0f});
    // The face is what the picture shows; the SHARE button stays out of it.
    Engine::UI::Image& face = UiStyle::Panel(scene, card, "DayCardFace");
    UiStyle::Place(face.Object(), {0.5f, 1.0f}, {760.0f, 460.0f}, {0.0f, 0.0f}, {0.5f, 1.0f});
    // A second layer, so the field behind does not show through the card or its picture.
    Engine::UI::Image& backing =
        UiStyle::Image(scene, face.Object(), "Backing", UiStyle::InsetSprite(UiStyle::kPanelRadius));
    UiStyle::Fill(backing.Object(), 6.0f);
    Engine::UI::TextLabel& title =
        UiStyle::Label(scene, face.Object(), "Title", "KICK OF THE DAY", 44.0f, UiStyle::kGold, Alignment::MiddleLeft);
    UiStyle::Place(title.Object(), {0.0f, 1.0f}, {460.0f, 60.0f}, {36.0f, -22.0f}, {0.0f, 1.0f});
    Engine::UI::TextLabel& date =
        UiStyle::Label(scene, face.Object(), "Date", "", 36.0f, UiStyle::kMuted, Alignment::MiddleRight);
    UiStyle::Place(date.Object(), {1.0f, 1.0f}, {260.0f, 60.0f}, {-36.0f, -22.0f}, {1.0f, 1.0f});
    Engine::UI::TextLabel& distance =
        UiStyle::Label(scene, face.Object(), "Distance", "0", 84.0f, UiStyle::kWhite, Alignment::MiddleLeft);
    UiStyle::Place(distance.Object(), {0.0f, 1.0f}, {440.0f, 100.0f}, {36.0f, -86.0f}, {0.0f, 1.0f});
    Engine::UI::TextLabel& rank =
        UiStyle::Label(scene, face.Object(), "Rank", "#-", 72.0f, UiStyle::kGold, Alignment::MiddleRight);
    UiStyle::Place(rank.Object(), {1.0f, 1.0f}, {240.0f, 100.0f}, {-36.0f, -86.0f}, {1.0f, 1.0f});

    // The well is as wide as the face less the 36 margin on both sides: 760 - 72 = 688. Its top is
    // 28 + 230 = 258 above the face's bottom, so 202 below the face's top, which clears the
    // distance and rank rows that end at 86 + 100 = 186.
    Engine::UI::Image& well = UiStyle::Image(scene, face.Object(), "CurveWell", UiStyle::InsetSprite());
    UiStyle::Place(well.Object(), {0.5f, 0.0f}, {688.0f, 230.0f}, {0.0f, 28.0f}, {0.5f, 0.0f});
    Engine::SceneObject& picture = UiStyle::Rect(scene, well.Object(), "Curve");
    UiStyle::Fill(picture, 8.0f);
    auto& shown = picture.AddComponent<Code::Game::UI::ItemPicture>();
    // The picture is only for show, so it must not take pointer hits.
    shown.Image().SetRaycastTarget(false);

    Engine::UI::Button& button =
        UiStyle::TextButton(scene, card, "DayShareButton", UiStyle::Tone::Green, "SHARE", 40.0f);
    UiStyle::Place(button.Object(), {0.5f, 0.0f}, {280.0f, 84.0f}, {0.0f, 0.0f}, {0.5f, 0.0f});

    // The capture is tied to the face's rectangle, not the card's, which is what limits the shared
    // picture to the face.
    auto& capture = face.Object().AddComponent<Code::Game::UI::ShareButton>();
    capture.rectT = &Engine::UI::RectTransform::Of(face.Object());

    // Wired last, when all the widgets exist; a widget added to the card for DailyShare needs its
    // line here too.
    share.recorder = &recorder;
    share.card = &card;
    share.dateText = &date;
    share.distanceText = &distance;
    share.rankText = &rank;
    share.picture = &shown;
    share.shareButton = &button;
    share.capture = &capture;
}

// The race button is a child of the daily button and the status line a child of the race button,
// so they move and hide together. The status line is 420 wide against the button's 210, leaving
// room for a message longer than the caption.
void DayCard::BuildRaceButton(Engine::Scene& scene, Engine::SceneObject& dailyButton)
{
    Engine::UI::Button& button =
        UiStyle::TextButton(scene, dailyButton, "RaceLeaderButton", UiStyle::Tone::Purple, "RACE THE LEADER", 24.0f);
    UiStyle::Place(button.Object(), {0.5f, 0.0f}, {210.0f, 64.0f}, {0.0f, -100.0f}, {0.5f, 1.0f});
    Engine::UI::TextLabel& status =
        UiStyle::Label(scene, button.Object(), "Status", "", 24.0f, UiStyle::kGold, Alignment::MiddleCenter);
    UiStyle::Place(status.Object(), {0.5f, 0.0f}, {420.0f, 34.0f}, {0.0f, -6.0f}, {0.5f, 1.0f});
    auto& race = button.Object().AddComponent<Code::Game::Daily::LeaderRace>();
    race.button = &button;
    race.statusText = &status;
}

} // namespace Content
