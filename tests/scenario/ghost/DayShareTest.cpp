// The day's card after a kick of the day: shown with the date and distance, its SHARE writes the
// line for chat beside the picture; the card stays away after a normal kick.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/platform/Folders.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/daily/DailyKick.h"
#include "game/daily/DailyShare.h"
#include "tests/support/KickRun.h"

namespace {

using Code::Game::Daily::DailyDate;
using Code::Game::Daily::DailyKick;
using Code::Game::Daily::DailyShare;
using Code::Game::TimedTap::ETapColor;
using KickScenario::KickRun;
using KickScenario::Ref;

// Checks the line a player shares after a kick of the day, first as plain text from
// DailyShare::Line and then through a real run. The run plays a normal kick, returns to the menu,
// and only then starts the day's attempt, so the card can be seen staying away before it appears.
// Sharing writes a text file that must match the line on the card.
TEST(DayShare, TheLineForChatNamesTheDayTheDistanceAndTheRank)
{
    // The bytes C2 B7 are the middle dot in UTF-8. Distances are rounded to the nearest whole
    // number: 1234.4 becomes 1,234 and 1234.6 becomes 1,235.
    EXPECT_EQ(DailyShare::Line("2026-12-24", 1234.4f, 12), "Kick of the day 2026-12-24: 1,234 \xC2\xB7 #12");
    EXPECT_EQ(DailyShare::Line("2026-12-24", 1234.6f, 1), "Kick of the day 2026-12-24: 1,235 \xC2\xB7 #1");
    EXPECT_EQ(DailyShare::Line("2027-01-02", 88.0f, std::nullopt), "Kick of the day 2027-01-02: 88");
    // A rank of 0 is treated like no rank at all, so the dot and number are left out.
    EXPECT_EQ(DailyShare::Line("2027-01-02", 88.0f, 0), "Kick of the day 2027-01-02: 88");
}

TEST(DayShare, AfterAKickOfTheDayTheCardShowsAndSharesItsLine)
{
    KickRun run;
    auto& daily = Ref(run.scene.FindObjectOfType<DailyKick>(true));
    auto& share = Ref(run.scene.FindObjectOfType<DailyShare>(true));
    daily.fixedDate = DailyDate::Parse("2026-12-24");
    run.Tick(30);

    ASSERT_TRUE(run.PlayRun(ETapColor::RED));
    EXPECT_FALSE(share.Shown()) << "a normal kick has no day's card";
    Ref(Ref(run.controller->GameOverUIController.Get()).retry.Get()).OnClick().Invoke();
    run.RunUntil([&] { return Ref(run.controller->MainMenuUIController.Get()).IsOpen(); }, 10.0);

    ASSERT_TRUE(daily.StartAttempt());
    ASSERT_TRUE(run.RunUntil([&] { return Ref(run.controller->GameOverUIController.Get()).IsOpen(); }, 300.0));
    run.Tick(2);
    ASSERT_TRUE(share.Shown());
    // Uses the ball's own formatting, so the card must show the distance just as the rest of the
    // game writes it.
    const std::string distance = Code::Game::Parabola::Ball::FormatDistance(run.BallPosition().z);
    EXPECT_EQ(Ref(share.dateText.Get()).Text(), "2026-12-24");
    EXPECT_EQ(Ref(share.distanceText.Get()).Text(), distance);
    EXPECT_EQ(Ref(share.rankText.Get()).Text(), "#-") << "offline, the rank is not known";
    EXPECT_EQ(share.ShareLine(), "Kick of the day 2026-12-24: " + distance);

    share.Share();
    std::ifstream written(run.services->GetFolders().TemporaryCacheFolder() / DailyShare::kTextFileName);
    std::stringstream text;
    text << written.rdbuf();
    EXPECT_EQ(text.str(), share.ShareLine() + "\n");
    // The rank may arrive after the card is up; both the card and the line must take it in.
    share.SetRank(3);
    EXPECT_EQ(Ref(share.rankText.Get()).Text(), "#3");
    EXPECT_EQ(share.ShareLine(), "Kick of the day 2026-12-24: " + distance + " \xC2\xB7 #3");
}

} // namespace
