// The kick of the day's rules: the UTC day, the field drawn from it, the designer's table and the
// attempts kept in the preferences.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/LogCapture.h"
#include "engine/platform/PreferencesStore.h"
#include "game/daily/DailyAttempts.h"
#include "game/daily/DailyDate.h"
#include "game/daily/DailyField.h"
#include "game/daily/DailyTable.h"
#include "tests/support/TempFolder.h"

namespace {

using Code::Game::Daily::DailyAttempts;
using Code::Game::Daily::DailyDate;
using Code::Game::Daily::DailyField;
using Code::Game::Daily::DailyTable;

// The check here is not fatal, so a text that fails to parse is reported and the test goes on with
// a default date instead of reading an empty optional.
DailyDate Day(const char* text)
{
    const auto date = DailyDate::Parse(text);
    EXPECT_TRUE(date) << text;
    return date.value_or(DailyDate{});
}

TEST(DailyDate, ParsesRealDaysOnlyInTheOneForm)
{
    // Text must give back the very string that was parsed. 2000 is a leap year because 400 divides
    // it, while 1900 in the list below is not.
    for (const char* good : {"2026-12-24", "2028-02-29", "2000-02-29", "1970-01-01", "9999-12-31"})
        EXPECT_EQ(DailyDate::Parse(good).value_or(DailyDate{}).Text(), good);
    // The list mixes days missing from the calendar, a day before 1970 and texts of the wrong
    // shape. "+026-12-24" has the right length and would slip past a number reader that accepts a
    // sign.
    for (const char* bad :
         {"2027-02-29", "1900-02-29", "2026-13-01", "2026-00-10", "2026-04-31", "2026-12-00", "2026-1-01",
          "2026-12-24x", "26-12-24", "", "abcd-ef-gh", "1969-12-31", "2026/12/24", "+026-12-24"})
        EXPECT_FALSE(DailyDate::Parse(bad)) << bad;
}

TEST(DailyDate, TheUtcDayOfAClockReadingTurnsAtMidnight)
{
    // Readings stand on both sides of a midnight: 1798156799 is the last second of the 24th, with
    // 1 second left, and 1798156800 opens the 25th with a full 86400. The time left therefore
    // reads as a whole day at midnight, not as 0.
    const struct {
        std::int64_t seconds;
        const char* day;
        std::int64_t toNextDay;
    } cases[] = {
        {0, "1970-01-01", 86400},          {946684799, "1999-12-31", 1},      {1798156799, "2026-12-24", 1},
        {1798156800, "2026-12-25", 86400}, {1835395199, "2028-02-28", 1},     {1835395200, "2028-02-29", 86400},
        {1835481599, "2028-02-29", 1},     {1835481600, "2028-03-01", 86400}, {1798156800 - 3661, "2026-12-24", 3661},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DailyDate::FromUnixSeconds(c.seconds).Text(), c.day) << c.seconds;
        EXPECT_EQ(DailyDate::SecondsToNextDay(c.seconds), c.toNextDay) << c.seconds;
    }
    // 3661 is 3600 + 60 + 1, one of each unit. A full day shows as 24 hours instead of wrapping to
    // zero, and a negative wait is held at zero.
    EXPECT_EQ(DailyDate::Countdown(3661), "01:01:01");
    EXPECT_EQ(DailyDate::Countdown(86400), "24:00:00");
    EXPECT_EQ(DailyDate::Countdown(-5), "00:00:00");
    EXPECT_EQ(Day("2026-12-24").StatisticName(), "daily_2026_12_24");
}

TEST(DailyField, TheSameDayGivesTheSameFieldAndOtherDaysOtherFields)
{
    const DailyTable table;
    // Around a midnight, a year's end and a leap day.
    const char* days[] = {"2026-12-24", "2026-12-25", "2026-12-31", "2027-01-01",
                          "2028-02-28", "2028-02-29", "2028-03-01", "2029-02-28"};
    std::vector<DailyField> fields;
    for (const char* day : days) {
        fields.push_back(DailyField::Make(Day(day), table));
        // A second draw for the same day must equal the first, so nothing may carry over from the
        // draws made before it.
        EXPECT_EQ(DailyField::Make(Day(day), table), fields.back()) << day;
    }
    // Starting b after a compares each pair once, 28 pairs for the eight days.
    for (std::size_t a = 0; a < fields.size(); ++a)
        for (std::size_t b = a + 1; b < fields.size(); ++b)
            EXPECT_FALSE(fields[a] == fields[b]) << days[a] << " " << days[b];
}

TEST(DailyField, StaysInTheTablesBandsWithItsSpecialGoals)
{
    DailyTable table;
    table.specialGoals = 2;
    for (int day = 1; day <= 28; ++day) {
        // The day is padded to two digits, 7 becoming "2027-02-07", because Parse refuses a single
        // digit. February 2027 has 28 days, so each turn of the loop names a real date.
        const DailyField field =
            DailyField::Make(Day(("2027-02-" + std::string(day < 10 ? "0" : "") + std::to_string(day)).c_str()), table);
        ASSERT_EQ(field.goals.size(), table.goalBands.size());
        ASSERT_EQ(field.dunes.size(), table.duneBands.size());
        int special = 0;
        for (std::size_t i = 0; i < field.goals.size(); ++i) {
            // Goals and bands correspond by index: goal i lies in band i, with both ends allowed.
            // The size check above is fatal so that this indexing stays in range.
            EXPECT_GE(field.goals[i].z, table.goalBands[i].from);
            EXPECT_LE(field.goals[i].z, table.goalBands[i].to);
            EXPECT_GE(field.goals[i].x, table.goalX.from);
            EXPECT_LE(field.goals[i].x, table.goalX.to);
            special += field.goals[i].special ? 1 : 0;
        }
        EXPECT_EQ(special, 2);
        for (std::size_t i = 0; i < field.dunes.size(); ++i) {
            EXPECT_GE(field.dunes[i].z, table.duneBands[i].from);
            EXPECT_LE(field.dunes[i].z, table.duneBands[i].to);
        }
    }
}

// Every machine draws this very field for this day: a change to the draw would split the players.
TEST(DailyField, ALeapDaysFieldIsPinned)
{
    DailyTable table;
    // The three loadouts differ in power and bounce, so the pinned text shows which one was drawn:
    // "c" with 30 and 20.
    table.loadouts = {{"a", 10, 10}, {"b", 20, 30}, {"c", 30, 20}};
    // The ordered JSON type keeps keys in the order they were added, which lets the dump be
    // compared as plain text. The pinned coordinates are multiples of 0.25, which floats hold
    // exactly, so they print without stray digits.
    nlohmann::ordered_json line;
    DailyField::Make(Day("2028-02-29"), table).Describe(line);
    EXPECT_EQ(line.dump(),
              R"({"date":"2028-02-29","goals":[{"x":-1.25,"z":31.25,"special":false},)"
              R"({"x":-12.5,"z":113.25,"special":false},{"x":13.25,"z":157.25,"special":true}],)"
              R"("dunes":[{"x":0.5,"z":78.75},{"x":-2.25,"z":167.0}],"loadout":"c","power":30,"bounce":20})");
}

TEST(DailyTable, BadEntriesKeepTheBuiltInValuesAndLevelsStayInRange)
{
    Engine::LogCapture log;
    const DailyTable built;
    // Some bad values are clamped and others refused. Power 500 becomes 99 and bounce -3 becomes
    // 1, the loadout with a text for power is dropped, and the reversed band [80, 20] and the text
    // for "goalX" leave the built-in values. The three dune bands are well formed and are taken.
    // Nine special goals are cut to the number of goal bands, and 0 attempts become 1.
    const DailyTable table = DailyTable::FromJson(nlohmann::json::parse(R"({
        "loadouts": [{"name": "huge", "power": 500, "bounce": -3}, {"power": "x"}],
        "goalBands": [[80, 20]], "goalX": "wide", "duneBands": [[10, 20], [30, 40], [50, 60]],
        "specialGoals": 9, "attemptsPerDay": 0})"),
                                                  "daily.json");
    ASSERT_EQ(table.loadouts.size(), 1u);
    EXPECT_EQ(table.loadouts[0].power, 99);
    EXPECT_EQ(table.loadouts[0].bounce, 1);
    EXPECT_EQ(table.goalBands.size(), built.goalBands.size());
    EXPECT_EQ(table.goalX.from, built.goalX.from);
    EXPECT_EQ(table.duneBands.size(), 3u);
    EXPECT_EQ(table.specialGoals, static_cast<int>(built.goalBands.size()));
    EXPECT_EQ(table.attemptsPerDay, 1);
    EXPECT_TRUE(log.Contains("daily.json: \"goalBands\""));
    EXPECT_TRUE(log.Contains("daily.json: \"goalX\""));
    // A document whose top level is an array still yields a table with a loadout to kick with.
    EXPECT_EQ(DailyTable::FromJson(nlohmann::json::array(), "daily.json").loadouts.size(), 1u);
}

class DailyAttemptsTest : public ::testing::Test {
protected:
    DailyAttemptsTest() : store_(folder_ / "prefs") {}
    // The folder is declared before the store because members are built in that order and the
    // store's path comes from it. It is also destroyed last, after the store is gone.
    TestSupport::TempFolder folder_;

protected:
    Engine::PreferencesStore store_;
};

TEST_F(DailyAttemptsTest, ThreeADayThenRefusedAndANewDayStartsAfresh)
{
    // An unrelated key is stored first and compared at the end, which shows that writing attempts
    // leaves the other preferences as they were.
    store_.SetString("_playerData", R"({"kept":true})");
    const DailyDate today = Day("2026-12-24");
    for (int attempt = 1; attempt <= 3; ++attempt) {
        EXPECT_TRUE(DailyAttempts::TakeAttempt(store_, today, 3)) << attempt;
        EXPECT_EQ(DailyAttempts::Read(store_, today).attempts, attempt);
    }
    // A refused attempt must not be counted, so the number read back stays at 3.
    EXPECT_FALSE(DailyAttempts::TakeAttempt(store_, today, 3));
    EXPECT_EQ(DailyAttempts::Read(store_, today).attempts, 3);

    // The result tells whether the distance became the day's best: 250 beats the initial 0, and
    // 240 then changes nothing.
    EXPECT_TRUE(DailyAttempts::OfferDistance(store_, today, 250));
    EXPECT_FALSE(DailyAttempts::OfferDistance(store_, today, 240));
    EXPECT_EQ(DailyAttempts::Read(store_, today).best, 250);

    const DailyDate tomorrow = Day("2026-12-25");
    // A record kept for another day reads as zero attempts and zero best, even before anything is
    // written for the new day.
    EXPECT_EQ(DailyAttempts::Read(store_, tomorrow).attempts, 0);
    EXPECT_EQ(DailyAttempts::Read(store_, tomorrow).best, 0);
    EXPECT_TRUE(DailyAttempts::TakeAttempt(store_, tomorrow, 3));
    EXPECT_EQ(store_.GetString("_playerData"), R"({"kept":true})");
}

TEST_F(DailyAttemptsTest, AnUnreadableRecordIsLoggedAndReadAsNoAttempts)
{
    Engine::LogCapture log;
    const DailyDate today = Day("2026-12-24");
    // The four records fail in different ways: not JSON, JSON but no object, no date beside the
    // attempts, and a text where the count belongs.
    for (const char* stored :
         {"not json", "[1,2]", R"({"attempts":3})", R"({"date":"2026-12-24","attempts":"three"})"}) {
        store_.SetString(DailyAttempts::kPreferencesKey, stored);
        EXPECT_EQ(DailyAttempts::Read(store_, today).attempts, 0) << stored;
    }
    EXPECT_TRUE(log.Contains("\"_dailyKick\" is unreadable"));
    // Taking an attempt replaces the unreadable record, so a damaged entry does not lock the
    // player out: the count starts again at 1.
    EXPECT_TRUE(DailyAttempts::TakeAttempt(store_, today, 3));
    EXPECT_EQ(DailyAttempts::Read(store_, today).attempts, 1);
}

} // namespace
