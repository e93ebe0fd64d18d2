/*
 * Checks how settings are put together: defaults first, then the values of a JSON file, then a
 * list of text overrides applied in order. A value that is malformed, of the wrong type or out of
 * range is reported and leaves the setting as it was. The fixture writes the file into its own
 * folder and loads it, and ExpectDefaults is the common yardstick for the cases where nothing
 * usable was given. Log captures are created before the load whose messages they check.
 */
#include "engine/platform/Settings.h"

#include <fstream>
#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace Engine {
namespace {

using TestSupport::TempFolder;

class SettingsTest : public ::testing::Test {
protected:
    // Each call replaces the whole file, so a test can load several texts in turn. The unnamed
    // stream closes at the end of its statement, before Load opens the same path.
    Settings LoadWith(const std::string& fileText, const Settings::Overrides& overrides = {})
    {
        std::ofstream(folder_ / Settings::FileName) << fileText;
        return Settings::Load(folder_ / Settings::FileName, overrides);
    }

    // With no title id the local backend is used and the base URL is empty. These numbers must
    // change together with the defaults in Settings, because several tests rely on them.
    static void ExpectDefaults(const Settings& s)
    {
        EXPECT_EQ(s.TitleId(), "");
        EXPECT_TRUE(s.UsesLocalBackend());
        EXPECT_EQ(s.BackendBaseUrl(), "");
        EXPECT_EQ(s.AdsGameId(), "1234567");
        EXPECT_EQ(s.LeaderboardId(), "highscore_distance");
        EXPECT_EQ(s.Platform(), RunningPlatform::Desktop);
        EXPECT_DOUBLE_EQ(s.HttpTimeoutSeconds(), 10.0);
        EXPECT_EQ(s.MsaaSamples(), 4);
    }

    TempFolder folder_;
};

TEST_F(SettingsTest, MissingFileGivesDefaults) { ExpectDefaults(Settings::Load(folder_ / Settings::FileName)); }

TEST_F(SettingsTest, FileValuesThenOverrides)
{
    // Traced through: platform goes from android to editor to ios, the timeout from 4.5 to 2, and
    // the sample count from 8 to 0.
    const Settings s =
        LoadWith(R"({
        "title_id": "A1B2C",
        "backend_base_url": "https://backend.example.test/",
        "ads_game_id": "7654321",
        "leaderboard_id": "weekly_distance",
        "platform": "android",
        "http_timeout_seconds": 4.5,
        "msaa_samples": 8
    })",
                 {{"platform", "editor"}, {"http_timeout_seconds", "2"}, {"platform", "ios"}, {"msaa_samples", "0"}});
    EXPECT_EQ(s.TitleId(), "A1B2C");
    EXPECT_FALSE(s.UsesLocalBackend());
    // The slash at the end of the file's URL is dropped.
    EXPECT_EQ(s.BackendBaseUrl(), "https://backend.example.test");
    EXPECT_EQ(s.AdsGameId(), "7654321");
    EXPECT_EQ(s.LeaderboardId(), "weekly_distance");
    EXPECT_EQ(s.Platform(), RunningPlatform::IOS); // the last override wins
    EXPECT_DOUBLE_EQ(s.HttpTimeoutSeconds(), 2.0);
    // Zero is a legal sample count, not a sign for "not set": it replaces the file's 8 and does
    // not fall back to the default 4.
    EXPECT_EQ(s.MsaaSamples(), 0);
    EXPECT_EQ(LoadWith(R"({"msaa_samples": 2})").MsaaSamples(), 2);
}

TEST_F(SettingsTest, MalformedFileWarnsAndUsesDefaults)
{
    // In turn: an object cut short, valid JSON whose root is an array, an empty file, and control
    // bytes.
    for (const char* text : {"{\"title_id\": \"A1B2C\",", "[\"title_id\"]", "", "\x01\x02 not json"}) {
        // A new capture for each text, so a warning from an earlier round cannot satisfy the
        // check.
        LogCapture log;
        ExpectDefaults(LoadWith(text));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "settings.json is malformed")) << text;
    }
}

// The game takes a first look at the settings before the platform services read them for real;
// only the second read reports what it finds.
TEST_F(SettingsTest, AQuietLoadGivesTheSameValuesAndLogsNothing)
{
    std::ofstream(folder_ / Settings::FileName) << R"({"title_id": "A1B2C", "bogus": 1, "platform": "moon"})";
    LogCapture log;
    // The unknown key "bogus" and the platform "moon" would each be reported by a normal load. The
    // good title id beside them must still be taken.
    const Settings quiet =
        Settings::Load(folder_ / Settings::FileName, {{"ads_game_id", "!"}}, Settings::Reporting::Quiet);
    const Settings missing = Settings::Load(folder_ / "absent.json", {}, Settings::Reporting::Quiet);
    EXPECT_TRUE(log.Texts().empty()) << ::testing::PrintToString(log.Texts());
    EXPECT_EQ(quiet.TitleId(), "A1B2C");
    EXPECT_EQ(quiet.Platform(), RunningPlatform::Desktop);
    ExpectDefaults(missing);

    Settings later = quiet; // a quiet load only stays quiet while it loads
    EXPECT_FALSE(later.Set("platform", "moon"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "not a usable platform"));
}

// Values that would reach a host name, a URL or a request are checked; a bad one keeps its default.
TEST_F(SettingsTest, UnusableValuesKeepTheirDefaults)
{
    // Keys repeat on purpose, since each entry is judged by itself and one refusal does not hide
    // the next. Some only look like numbers at the start ("4x"), while others parse but fall
    // outside the accepted range ("1e9").
    const Settings::Overrides bad = {
        {"title_id", "evil.com/x"},
        {"title_id", "A B"},
        {"backend_base_url", "ftp://x"},
        {"backend_base_url", "https://a b"},
        {"ads_game_id", ""},
        {"leaderboard_id", "a\"b"},
        {"platform", "console"},
        {"http_timeout_seconds", "0"},
        {"http_timeout_seconds", "abc"},
        {"http_timeout_seconds", "1e9"},
        {"msaa_samples", "3"},
        {"msaa_samples", "-4"},
        {"msaa_samples", "4x"},
        {"msaa_samples", "99999999999"},
        {"no_such_setting", "1"},
    };
    LogCapture log;
    ExpectDefaults(
        LoadWith(R"({"title_id": 12345, "platform": true, "http_timeout_seconds": "fast", "msaa_samples": 4.5})", bad));
    // The three are the numeric title id, the boolean platform and the fractional sample count.
    // The timeout "fast" is not among them: text is accepted there as a type and then refused as a
    // value.
    EXPECT_EQ(log.Count("has the wrong type"), 3);
    // Every bad override but the unknown key, plus the file's "fast".
    EXPECT_EQ(static_cast<std::size_t>(log.Count("is not a usable")), bad.size());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "unknown setting"));
}

} // namespace
} // namespace Engine
