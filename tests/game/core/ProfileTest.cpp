/*
 * Starts the game on prepared profile texts and checks what becomes of them: the PlayerData in
 * memory, the text stored under `_playerData`, the side copies and the log. A typical test stores
 * a document or changes the record, calls Start or Restart, then compares. Where load warnings
 * matter, a LogCapture is created before Start, since loading happens there. References into the
 * controller belong to one run, so values needed after Restart are copied first. The last two
 * tests use CreateFromJSON and SaveToJson without a game.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/LogCapture.h"
#include "engine/ui/InputRaycaster.h"
#include "engine/ui/PanelGroup.h"
#include "tests/support/GameFixture.h"
#include "tests/engine/platform/FullDisk.h"

namespace {

using Code::Game::PlayerData;
using GameTests::GameFixture;
using Json = nlohmann::ordered_json;

// Compared as exact text, so field order, indentation and number format all count: a new or moved
// field in the saved profile has to be changed here too. The range test also parses it as a valid
// starting document.
const char* const kNewProfileDocument = R"({
    "Name": "Player name",
    "BackNumber": "14",
    "Country": 0,
    "SelectedBodyID": "body-1-Netherlands",
    "SelectedClothingID": "clothing-1-Netherlands",
    "SelectedBallID": "Old ball",
    "IsNewlyCreated": true,
    "Statistics": {
        "Level": 1,
        "TopDistance": 0,
        "TopHeight": 0,
        "TopSpeed": 0,
        "Accuracy": 0,
        "PowerLevel": 1,
        "BounceLevel": 1
    },
    "Inventory": {
        "SoftCurrency": 0,
        "HardCurrency": 0,
        "ClothingUnlockedData": "1000000000000000",
        "FootballUnlockedData": "1000000000000000"
    },
    "Settings": {
        "MusicOn": true,
        "SoundEffectsOn": true,
        "HapticsOn": true,
        "Shots": 0,
        "ShotsTillNextDoubleScore": 2
    }
})";

struct ScreenState {
    bool open;
    float alpha;
    bool interactable;
    bool raycaster;
};

// Gathers the state from three places: the open flag from the controller, alpha and interactable
// from its panel group, and the enabled flag from its raycaster. A screen could be closed in one
// and still take input through another, so the test looks at them together.
ScreenState StateOf(const Code::Game::Base::BaseUIController& screen)
{
    const auto& group = GameTests::Ref(screen.GetPanelGroup());
    return {screen.IsOpen(), group.Alpha(), group.Interactable(), GameTests::Ref(screen.GetInputRaycaster()).Enabled()};
}

// The list is written by hand. A new screen is covered by the first-start test only once it is
// added here.
std::vector<const Code::Game::Base::BaseUIController*> OtherScreens(const Code::Game::GameController& c)
{
    return {c.PlayercardMenuUIController.Get(), c.InGameUIController.Get(),   c.FootballMenuUIController.Get(),
            c.characterMenuUIController.Get(),  c.GameOverUIController.Get(), c.SettingsMenuUIController.Get(),
            c.BuyItemPopupUICOntroller.Get()};
}

TEST(ProfileTest, FirstStartStoresTheNewProfileAndOpensOnlyTheMainMenu)
{
    GameFixture game;
    auto& controller = game.Start();

    EXPECT_EQ(game.Stored("_playerData"), kNewProfileDocument);
    EXPECT_TRUE(controller.PlayerData.IsNewlyCreated);
    // A default-constructed record with just the flag set must equal the loaded one, which ties
    // the defaults in PlayerData to the stored text above.
    PlayerData expected;
    expected.IsNewlyCreated = true;
    EXPECT_EQ(controller.PlayerData, expected);

    // Alpha is compared with its end values, 1 for the menu and 0 for the others, so the screens
    // get 40 ticks to settle first.
    game.Tick(40);
    const ScreenState menu = StateOf(GameTests::Ref(controller.MainMenuUIController));
    EXPECT_TRUE(menu.open && menu.interactable && menu.raycaster);
    EXPECT_FLOAT_EQ(menu.alpha, 1.0f);
    for (const auto* screen : OtherScreens(controller)) {
        const ScreenState s = StateOf(GameTests::Ref(screen));
        EXPECT_FALSE(s.open || s.interactable || s.raycaster) << screen->Object().Name();
        EXPECT_EQ(s.alpha, 0.0f) << screen->Object().Name();
    }
}

TEST(ProfileTest, SecondStartLoadsTheStoredProfileAsNotNewlyCreated)
{
    GameFixture game;
    // SavePlayerData is not called after this change, so the restart has to bring back the stored
    // name.
    game.Start().PlayerData.Name = "changed in memory only";
    auto& controller = game.Restart();
    // The stored text still says true. The flag is therefore cleared by loading and not read from
    // the document.
    EXPECT_FALSE(controller.PlayerData.IsNewlyCreated);
    EXPECT_EQ(controller.PlayerData.Name, "Player name");
    // Loading writes nothing: the document still says what the first start stored.
    EXPECT_EQ(game.Stored("_playerData"), kNewProfileDocument);
}

TEST(ProfileTest, SavedValuesComeBackAtTheNextStart)
{
    GameFixture game;
    auto& first = game.Start();
    // The quotes need escaping in JSON and the ë takes two bytes in UTF-8; both must come back
    // unchanged.
    first.PlayerData.Name = "Zoë \"Striker\" van Dijk";
    first.PlayerData.Country = Code::Game::ECountry::WA;
    first.PlayerData.Statistics.TopDistance = 1234;
    first.PlayerData.Settings.MusicOn = false;
    first.SavePlayerData();
    PlayerData saved = first.PlayerData;

    auto& second = game.Restart();
    // The copy was taken in the first run, where the flag is true. Loading clears it, so the
    // expected record must be adjusted before the comparison.
    saved.IsNewlyCreated = false;
    EXPECT_EQ(second.PlayerData, saved);
    // The country is stored as the number of its enum value, so reordering ECountry would change
    // what existing profiles mean.
    EXPECT_EQ(Json::parse(game.Stored("_playerData"))["Country"], 23);
}

// `check` is a plain function pointer, so the lambdas in the table cannot capture anything; each
// gets all it needs from the loaded record.
struct LoadCase {
    const char* name;
    const char* document;
    void (*check)(const PlayerData&);
};

const LoadCase kLoadCases[] = {
    {"short unlock strings are padded",
     R"({"Inventory": {"ClothingUnlockedData": "1", "FootballUnlockedData": "10100"}})",
     [](const PlayerData& p) {
         // Zeros are added on the right up to 16 characters: "1" gets fifteen and "10100" gets
         // eleven, so the stored flags keep their positions.
         EXPECT_EQ(p.Inventory.ClothingUnlockedData, "1000000000000000");
         EXPECT_EQ(p.Inventory.FootballUnlockedData, "1010000000000000");
     }},
    {"an empty unlock string is padded", R"({"Inventory": {"ClothingUnlockedData": ""}})",
     [](const PlayerData& p) { EXPECT_EQ(p.Inventory.ClothingUnlockedData, "0000000000000000"); }},
    {"long unlock strings are kept", R"({"Inventory": {"ClothingUnlockedData": "11110000111100001111"}})",
     [](const PlayerData& p) { EXPECT_EQ(p.Inventory.ClothingUnlockedData, "11110000111100001111"); }},
    {"missing sub-records keep their defaults", R"({"Name": "Ann", "Statistics": {"TopDistance": 900}})",
     [](const PlayerData& p) {
         EXPECT_EQ(p.Name, "Ann");
         EXPECT_EQ(p.Statistics.TopDistance, 900);
         // Defaults also hold inside a sub-record that is present: Statistics was stored with
         // TopDistance alone, and PowerLevel still starts at 1.
         EXPECT_EQ(p.Statistics.PowerLevel, 1);
         EXPECT_EQ(p.Settings, Code::Game::PlayerSettings());
         EXPECT_EQ(p.Inventory, Code::Game::PlayerInventory());
     }},
    {"a stored newly-created flag loads as false", R"({"IsNewlyCreated": true})",
     [](const PlayerData& p) { EXPECT_FALSE(p.IsNewlyCreated); }},
    {"unknown fields are ignored",
     R"({"Extra": [1, 2], "Inventory": {"SoftCurrency": 1234, "Gems": 5}, "Settings": {"Shots": 3, "Volume": 0.5}})",
     [](const PlayerData& p) {
         EXPECT_EQ(p.Inventory.SoftCurrency, 1234);
         EXPECT_EQ(p.Settings.Shots, 3);
     }},
    {"whitespace is free and a null field keeps its default", " \n{ \"BackNumber\" :\t\"7\" , \"Name\": null }\n",
     [](const PlayerData& p) {
         EXPECT_EQ(p.BackNumber, "7");
         EXPECT_EQ(p.Name, "Player name");
     }},
};

TEST(ProfileTest, LoadingFillsTheDefaultsFromTheDocument)
{
    for (const LoadCase& c : kLoadCases) {
        SCOPED_TRACE(c.name);
        GameFixture game;
        game.Store("_playerData", c.document);
        Engine::LogCapture log;
        auto& controller = game.Start();
        c.check(controller.PlayerData);
        EXPECT_FALSE(controller.PlayerData.IsNewlyCreated);
        // This includes the padded rows: the longer unlock strings exist in memory only until
        // something saves.
        EXPECT_EQ(game.Stored("_playerData"), c.document); // nothing saved by loading
        // Short strings, missing, unknown and null fields are all accepted silently; none of them
        // counts as a damaged profile.
        EXPECT_FALSE(log.Contains(Engine::LogLevel::Warning, "Stored profile"));
    }
}

TEST(ProfileTest, HugeAndUnusualTextRoundTrips)
{
    GameFixture game;
    auto& first = game.Start();
    const std::string huge(200000, 'x');
    first.PlayerData.Name = huge;
    // Characters of two, three and four UTF-8 bytes, followed by a newline, a tab, a quote and a
    // backslash, which JSON must escape.
    first.PlayerData.BackNumber = "\u00e9\u4e2d\U0001F600\n\t\"\\";
    first.SavePlayerData();
    auto& second = game.Restart();
    EXPECT_EQ(second.PlayerData.Name, huge);
    EXPECT_EQ(second.PlayerData.BackNumber, "\u00e9\u4e2d\U0001F600\n\t\"\\");
}

TEST(ProfileTest, BrokenUtf8InANameIsStoredReadably)
{
    GameFixture game;
    auto& first = game.Start();
    // The literal is split because a hex escape swallows all hex digits that follow, and c and d
    // are hex digits.
    first.PlayerData.Name = std::string("ab\xff\xfe") + "cd";
    first.SavePlayerData();
    auto& second = game.Restart();
    // Each broken byte comes back as U+FFFD, whose UTF-8 form is EF BF BD, so two bad bytes give
    // two replacement characters and the letters around them stay.
    EXPECT_EQ(second.PlayerData.Name, "ab\xEF\xBF\xBD\xEF\xBF\xBD"
                                      "cd");
}

TEST(ProfileTest, AnUnreadableDocumentIsKeptAsideAndANewProfileStarts)
{
    // Three ways to be unreadable as a whole: an object cut off in the middle, valid JSON whose
    // root is not an object, and nothing but blanks.
    for (const char* unreadable : {"{\"Name\": \"Ann\", \"Inventory\": {\"SoftCurrency\": 90", "[1, 2, 3]", "   "}) {
        SCOPED_TRACE(unreadable);
        GameFixture game;
        game.Store("_playerData", unreadable);
        Engine::LogCapture log;
        auto& controller = game.Start();

        EXPECT_TRUE(controller.PlayerData.IsNewlyCreated);
        EXPECT_EQ(game.Stored("_playerData"), kNewProfileDocument);
        // The old text must be kept byte for byte, because the main key has already been
        // overwritten by the new profile.
        EXPECT_EQ(game.Stored("_playerData.unreadable.1"), unreadable);
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "_playerData.unreadable.1"));
    }
}

TEST(ProfileTest, EveryUnreadableDocumentGetsItsOwnSideKey)
{
    GameFixture game;
    // Side key 1 is already taken, so the garbage must go to key 2 and leave the older text
    // untouched.
    game.Store("_playerData.unreadable.1", "older");
    game.Store("_playerData", "garbage");
    game.Start();
    game.Quit();
    EXPECT_EQ(game.Stored("_playerData.unreadable.1"), "older");
    EXPECT_EQ(game.Stored("_playerData.unreadable.2"), "garbage");
}

TEST(ProfileTest, AFieldOfTheWrongTypeKeepsItsDefaultAndTheDocumentIsKept)
{
    // Country is text instead of a number, 4000000000 exceeds the 32-bit limit of 2147483647, and
    // Settings is a number instead of an object. HardCurrency 3.0 is a whole value and is accepted
    // as 3.
    const std::string document =
        R"({"Name": "Ann", "Country": "NL", "Statistics": {"TopDistance": 4000000000, "PowerLevel": 7},)"
        R"( "Inventory": {"SoftCurrency": "lots", "HardCurrency": 3.0}, "Settings": 5})";
    GameFixture game;
    game.Store("_playerData", document);
    Engine::LogCapture log;
    auto& controller = game.Start();

    const PlayerData& p = controller.PlayerData;
    EXPECT_EQ(p.Name, "Ann");
    EXPECT_EQ(p.Statistics.PowerLevel, 7);
    EXPECT_EQ(p.Inventory.HardCurrency, 3);
    // NL is also the default, so the value alone does not tell whether the text "NL" was refused;
    // the warning checked below does.
    EXPECT_EQ(p.Country, Code::Game::ECountry::NL);
    EXPECT_EQ(p.Statistics.TopDistance, 0);
    EXPECT_EQ(p.Inventory.SoftCurrency, 0);
    EXPECT_EQ(p.Settings, Code::Game::PlayerSettings());
    EXPECT_FALSE(p.IsNewlyCreated);
    for (const char* field : {"Country", "Statistics.TopDistance", "Inventory.SoftCurrency", "Settings"})
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, std::string("Stored profile: ") + field)) << field;
    EXPECT_EQ(game.Stored("_playerData.unreadable.1"), document);
}

// Levels run from 1 to 99 and best values never go below 0: a stored value outside is brought into
// range with a warning, and the rest of the profile is kept.
TEST(ProfileTest, StoredStatisticsOutsideTheirRangeAreBroughtIntoIt)
{
    struct Case {
        const char* field;
        long long stored;
        int loaded;
    };
    // The last two rows sit exactly on the limits 99 and 1 and must load unchanged.
    const Case cases[] = {
        {"PowerLevel", 2147483647, 99},
        {"PowerLevel", 0, 1},
        {"BounceLevel", -7, 1},
        {"BounceLevel", 100, 99},
        {"Level", 5000, 99},
        {"TopDistance", -5, 0},
        {"TopHeight", -1, 0},
        {"Accuracy", -2147483648LL, 0},
        {"TopSpeed", -3, 0},
        {"PowerLevel", 99, 99},
        {"BounceLevel", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + std::to_string(c.stored));
        Json document = Json::parse(kNewProfileDocument);
        document["IsNewlyCreated"] = false;
        // An unrelated value that must survive while a statistic is corrected.
        document["Inventory"]["SoftCurrency"] = 321;
        document["Statistics"][c.field] = c.stored;
        GameFixture game;
        game.Store("_playerData", document.dump());
        Engine::LogCapture log;
        auto& controller = game.Start();

        // Going through SaveToJson lets the field be looked up by its name from the table instead
        // of by a member.
        const Json loaded = Json::parse(controller.PlayerData.SaveToJson());
        EXPECT_EQ(loaded["Statistics"][c.field], c.loaded);
        EXPECT_EQ(controller.PlayerData.Inventory.SoftCurrency, 321);
        // The warning is expected exactly when the value was changed: 100 becomes 99 with one, 99
        // stays 99 without.
        const bool changed = c.stored != c.loaded;
        EXPECT_EQ(log.Contains(Engine::LogLevel::Warning, std::string("Stored profile: Statistics.") + c.field),
                  changed);
    }
}

// One value the JSON parser refuses costs only its own field: that field takes its default with a
// warning, the rest of the profile is kept, and the original text is kept aside.
TEST(ProfileTest, AnUnreadableValueCostsOnlyItsField)
{
    struct Case {
        const char* field;    // where the bad value sits, as the warning names it
        std::string document; // a profile with 4321 coins and the name "Ann" unless the bad value is there
    };
    // The two halves close around a bad number: with 1e999 between them, the text reads
    // "TopDistance": 1e999}, and the rest is valid JSON.
    const std::string before = R"({"Name": "Ann", "BackNumber": "9", "Statistics": {"PowerLevel": 12, "TopDistance": )";
    const std::string coins = R"(}, "Inventory": {"SoftCurrency": 4321}})";
    // The rows cover numbers too large for a double, NaN and -Infinity, which JSON does not have,
    // invalid UTF-8 bytes, a lone surrogate escape and a raw tab inside a string.
    const Case cases[] = {
        {"Statistics.TopDistance", before + "1e999" + coins},
        {"Statistics.TopDistance", before + "-1e400" + coins},
        {"Statistics.TopDistance", before + "NaN" + coins},
        {"Statistics.TopDistance", before + "-Infinity" + coins},
        {"Inventory.SoftCurrency",
         R"({"Name": "Ann", "Statistics": {"PowerLevel": 12}, "Inventory": {"SoftCurrency": 1e999}})"},
        {"Name",
         "{\"Name\": \"An\xffn\", \"Statistics\": {\"PowerLevel\": 12}, \"Inventory\": {\"SoftCurrency\": 4321}}"},
        {"Name",
         "{\"Name\": \"An\xc0\xafn\", \"Statistics\": {\"PowerLevel\": 12}, \"Inventory\": {\"SoftCurrency\": 4321}}"},
        {"Name", R"({"Name": "An\ud800n", "Statistics": {"PowerLevel": 12}, "Inventory": {"SoftCurrency": 4321}})"},
        {"Name",
         "{\"Name\": \"An\tn\", \"Statistics\": {\"PowerLevel\": 12}, \"Inventory\": {\"SoftCurrency\": 4321}}"},
        {"Statistics", R"({"Name": "Ann", "Statistics": NaN, "Inventory": {"SoftCurrency": 4321}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        GameFixture game;
        game.Store("_playerData", c.document);
        Engine::LogCapture log;
        auto& controller = game.Start();

        const PlayerData& p = controller.PlayerData;
        const std::string field = c.field;
        EXPECT_FALSE(p.IsNewlyCreated);
        EXPECT_EQ(p.Name, field == "Name" ? "Player name" : "Ann");
        EXPECT_EQ(p.Inventory.SoftCurrency, field == "Inventory.SoftCurrency" ? 0 : 4321);
        // PowerLevel falls back to 1 only when the whole Statistics object is the bad value; a bad
        // TopDistance beside it leaves the 12 alone.
        EXPECT_EQ(p.Statistics.PowerLevel, field == "Statistics" ? 1 : 12);
        // Holds for all rows: TopDistance is either the bad value itself or not in the document.
        EXPECT_EQ(p.Statistics.TopDistance, 0);
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Stored profile: " + field + " could not be read"));
        EXPECT_EQ(game.Stored("_playerData.unreadable.1"), c.document);
        std::vector<std::string> problems;
        // Unlike a clean load, this one writes: the text now in the store must parse to the same
        // record without reporting a problem.
        EXPECT_EQ(PlayerData::CreateFromJSON(game.Stored("_playerData"), &problems), p);
        EXPECT_TRUE(problems.empty()); // saved readable again at once
        // A copy, because `p` refers to the controller of the run that Restart ends.
        const PlayerData kept = p;
        EXPECT_EQ(game.Restart().PlayerData, kept);
        EXPECT_EQ(game.Stored("_playerData.unreadable.2"), ""); // kept aside once
    }
}

// A full disk: the game goes on, the player is told that progress cannot be saved, the save is
// tried again every two seconds, and once space returns the progress reaches the disk.
TEST(ProfileTest, WhileTheDiskIsFullThePlayerIsToldAndTheSaveIsRetried)
{
    // Declared before the game, so it is destroyed after it and outlives the fixture's teardown.
    PlatformTests::FullDisk disk;
    GameFixture game;
    auto& controller = game.Start();
    game.Tick();
    const Engine::SceneObject& notice = GameTests::Ref(game.saveNotice->Notice);
    EXPECT_FALSE(notice.ActiveSelf());

    Engine::LogCapture log;
    disk.SetFull(true);
    controller.AddSoftCurrency(100);
    controller.AddSoftCurrency(20);
    game.Tick();
    EXPECT_TRUE(notice.ActiveSelf());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "database or disk is full"));
    game.Tick(300); // five seconds of retries against the full disk
    EXPECT_TRUE(notice.ActiveSelf());
    // Several retries fail during those five seconds, but the message is logged once and not per
    // try.
    EXPECT_EQ(log.Count("Preferences: cannot save"), 1);
    EXPECT_EQ(game.Stored("_playerData"), controller.PlayerData.SaveToJson()); // memory holds it

    disk.SetFull(false);
    // One retry interval expressed in ticks. The cast rounds down, so two more ticks make sure the
    // retry has happened.
    game.Tick(static_cast<int>(Code::Game::SaveProblemNotice::kRetrySeconds / GameFixture::kDt) + 2);
    EXPECT_FALSE(notice.ActiveSelf());
    game.Quit();
    // 100 + 20 on top of the new profile's 0: both amounts added while the disk was full have
    // arrived.
    EXPECT_EQ(Json::parse(game.Stored("_playerData"))["Inventory"]["SoftCurrency"], 120);
}

// Text that is not JSON and a root that is not an object give none as well. An empty object is
// enough for a profile, since missing fields take their defaults.
TEST(ProfileTest, CreateFromJsonGivesNoneForEmptyText)
{
    EXPECT_FALSE(PlayerData::CreateFromJSON("").has_value());
    EXPECT_FALSE(PlayerData::CreateFromJSON("not json").has_value());
    EXPECT_FALSE(PlayerData::CreateFromJSON("\"a string\"").has_value());
    EXPECT_TRUE(PlayerData::CreateFromJSON("{}").has_value());
}

TEST(ProfileTest, SaveToJsonReadsBackToTheSameProfile)
{
    PlayerData p;
    p.Statistics.Accuracy = 12;
    // Negative on purpose: currencies are not raised to 0 on loading, as the statistics are.
    p.Inventory.HardCurrency = -4;
    p.Settings.HapticsOn = false;
    p.Country = Code::Game::ECountry::SWE;
    const auto back = PlayerData::CreateFromJSON(p.SaveToJson());
    // Must be an ASSERT, since dereferencing an empty optional on the next line would be undefined
    // behaviour.
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, p);
}

} // namespace
