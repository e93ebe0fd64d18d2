/*
 * Starts the real game controller on a fixture and checks its start-up, its reset and its changes
 * to the player's profile. Settings and screen size go in before or with Start; afterwards the
 * tests call the controller and compare the profile in memory with the document under
 * "_playerData". That comparison tells operations that save, such as currency changes and unlocks,
 * from those that leave saving to the caller, such as level changes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/LogCapture.h"
#include "engine/platform/Haptics.h"
#include "game/parabola/Ball.h"
#include "game/core/PlayerInputController.h"
#include "game/timedtap/TimedTapController.h"
#include "tests/support/GameFixture.h"

namespace {

using GameTests::GameFixture;
using Json = nlohmann::json;

struct AspectCase {
    int width;
    int height;
    const char* label; // nullptr: no label
    const char* ratioText;
    float weight;
};

TEST(GameControllerTest, UiScalingFollowsTheAspectRatio)
{
    // Pairs on both sides of each limit: 0.74 is still 4:3 and 0.73 is 9:16, 0.56 is 9:16 and 0.55
    // is 13:6. At 0.42 no label fits and the weight rises to 0.7. A landscape screen with ratio 2
    // counts as 4:3.
    const AspectCase cases[] = {
        {75, 100, "4:3", "0.75", 0.0f},      {74, 100, "4:3", "0.74", 0.0f},  {73, 100, "9:16", "0.73", 0.4f},
        {540, 960, "9:16", "0.5625", 0.4f},  {56, 100, "9:16", "0.56", 0.4f}, {55, 100, "13:6", "0.55", 0.4f},
        {6, 13, "13:6", "0.46153846", 0.4f}, {46, 100, "13:6", "0.46", 0.4f}, {42, 100, nullptr, "0.42", 0.7f},
        {1000, 500, "4:3", "2", 0.0f},
    };
    for (const AspectCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        GameFixture game;
        // Opened before Start, because the label and ratio are logged while starting.
        Engine::LogCapture log;
        game.Start(c.width, c.height);
        EXPECT_FLOAT_EQ(GameTests::Ref(game.scaler).MatchWidthOrHeight(), c.weight);

        const std::vector<std::string> lines = log.Texts();
        const auto ratio = std::find(lines.begin(), lines.end(), c.ratioText);
        ASSERT_NE(ratio, lines.end());
        for (const char* label : {"4:3", "9:16", "13:6"}) {
            const bool expected = c.label && std::string(c.label) == label;
            EXPECT_EQ(log.Count(label), expected ? 1 : 0) << label;
        }
        if (c.label) {
            ASSERT_NE(ratio, lines.begin());
            // The label is the line directly before the ratio, which is why the ratio must not be
            // the first line.
            EXPECT_EQ(*(ratio - 1), c.label);
        }
    }
}

TEST(GameControllerTest, StartRemembersTheEndPointAndAppliesTheHapticsSetting)
{
    GameFixture game;
    game.haptics = std::make_shared<Engine::Haptics>();
    // Stored before Start, which is when the profile is read and the setting reaches the haptics.
    game.Store("_playerData", R"({"Settings": {"HapticsOn": false}})");
    auto& controller = game.Start();
    EXPECT_FLOAT_EQ(controller.ParabolaStartEndPointZ(), 240.0f);
    EXPECT_FALSE(GameTests::Ref(game.haptics.get()).Enabled());
}

TEST(GameControllerTest, TheBackendConnectionGivesUpAfterFiveSecondsWithoutLogin)
{
    GameFixture game;
    Engine::LogCapture log;
    game.Start();
    // 290 ticks and then 310 lie on both sides of the 300 that five seconds take at 60 frames a
    // second.
    game.Tick(290);
    EXPECT_FALSE(log.Contains("Playfab: UserAuthenticated(False)"));
    game.Tick(20);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Playfab: UserAuthenticated(False)"));
}

TEST(GameControllerTest, ResetClosesGameOverAndOpensTheMainMenu)
{
    GameFixture game;
    auto& controller = game.Start();
    game.Tick(40);
    auto& menu = GameTests::Ref(controller.MainMenuUIController);
    auto& gameOver = GameTests::Ref(controller.GameOverUIController);
    // Puts both screens in the opposite state of what Reset has to bring about. The listeners are
    // added after this, so they record the reset alone.
    menu.Close(0.0f);
    gameOver.Open(0.0f);
    game.Tick(40);
    ASSERT_TRUE(gameOver.IsOpen());

    std::vector<std::string> order;
    gameOver.OnStartClosingScreen.AddListener([&] { order.push_back("game over closing"); });
    menu.OnStartOpeningScreen.AddListener([&] { order.push_back("main menu opening"); });
    controller.Reset();
    // Checked before the next tick: the three must be registered as soon as Reset returns.
    EXPECT_NE(Code::Game::TimedTap::TimedTapController::Registered(), nullptr);
    EXPECT_NE(Code::Game::PlayerInputController::Registered(), nullptr);
    EXPECT_NE(Code::Game::Parabola::Ball::Registered(), nullptr);
    game.Tick(2);
    EXPECT_EQ(order, (std::vector<std::string>{"game over closing", "main menu opening"}));
    EXPECT_FALSE(gameOver.IsOpen());
    EXPECT_TRUE(menu.IsOpen());
}

// Reads the stored text, not the profile in memory, so a value found here proves that a save took
// place. The parse throws when nothing valid is stored.
Json StoredDocument(GameFixture& game) { return Json::parse(game.Stored("_playerData")); }

TEST(EconomyTest, BalanceOperationsChangeTheBalanceAndSave)
{
    GameFixture game;
    auto& controller = game.Start();

    controller.AddSoftCurrency(500);
    EXPECT_EQ(controller.PlayerData.Inventory.SoftCurrency, 500);
    EXPECT_EQ(StoredDocument(game)["Inventory"]["SoftCurrency"], 500);

    controller.SubtractSoftCurrency(120);
    EXPECT_EQ(StoredDocument(game)["Inventory"]["SoftCurrency"], 380);

    controller.AddHardCurrency(2);
    controller.SubtractHardCurrency(3); // only reachable when a caller skips its check
    EXPECT_EQ(controller.PlayerData.Inventory.HardCurrency, -1);
    EXPECT_EQ(StoredDocument(game)["Inventory"]["HardCurrency"], -1);

    // The balance was 500 - 120 = 380, so this leaves 300.
    controller.AddSoftCurrency(-80); // a negative amount is applied unchanged
    EXPECT_EQ(controller.PlayerData.Inventory.SoftCurrency, 300);
    // The profile created at this start stays newly created until the game quits.
    EXPECT_TRUE(StoredDocument(game)["IsNewlyCreated"].get<bool>());
}

TEST(EconomyTest, BalancesStopAtTheEndsOfTheirRange)
{
    GameFixture game;
    auto& controller = game.Start();
    controller.PlayerData.Inventory.SoftCurrency = std::numeric_limits<std::int32_t>::max() - 10;
    controller.AddSoftCurrency(500);
    EXPECT_EQ(controller.PlayerData.Inventory.SoftCurrency, std::numeric_limits<std::int32_t>::max());
    controller.PlayerData.Inventory.HardCurrency = std::numeric_limits<std::int32_t>::min() + 1;
    // The exact result is 1 and fits the range, but negating the smallest value first would
    // overflow. Clamping that negation would give 0, so the difference has to be worked out
    // without it.
    controller.SubtractHardCurrency(std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(controller.PlayerData.Inventory.HardCurrency, 1);
}

TEST(EconomyTest, LevelsRiseToNinetyNineWithoutSaving)
{
    struct Case {
        std::int32_t before;
        std::int32_t after;
        bool rose;
    };
    // A level above the limit is pulled down to 99 and still reports no rise, as with 150.
    const Case cases[] = {{1, 2, true},    {50, 51, true}, {98, 99, true},
                          {99, 99, false}, {0, 1, true},   {150, 99, false}};
    GameFixture game;
    auto& controller = game.Start();
    const std::string stored = game.Stored("_playerData");
    for (const Case& c : cases) {
        controller.PlayerData.Statistics.PowerLevel = c.before;
        controller.PlayerData.Statistics.BounceLevel = c.before;
        EXPECT_EQ(controller.IncreasePowerLevel(), c.rose) << c.before;
        EXPECT_EQ(controller.IncreaseBounceLevel(), c.rose) << c.before;
        EXPECT_EQ(controller.PlayerData.Statistics.PowerLevel, c.after) << c.before;
        EXPECT_EQ(controller.PlayerData.Statistics.BounceLevel, c.after) << c.before;
    }
    // The whole text is compared, so a save of the raised levels would show up here.
    EXPECT_EQ(game.Stored("_playerData"), stored);
}

TEST(EconomyTest, UnlockSetsOneSlotAndSaves)
{
    GameFixture game;
    auto& controller = game.Start();
    controller.UnlockFootball(3);
    // Slots count from 0, so slot 3 is the fourth character. The first is already 1 in a new
    // profile. Unlocking the same slot again leaves the string as it is.
    EXPECT_EQ(controller.PlayerData.Inventory.FootballUnlockedData, "1001000000000000");
    EXPECT_EQ(StoredDocument(game)["Inventory"]["FootballUnlockedData"], "1001000000000000");
    controller.UnlockFootball(3);
    EXPECT_EQ(StoredDocument(game)["Inventory"]["FootballUnlockedData"], "1001000000000000");

    // 15 is the last of the sixteen slots.
    controller.UnlockClothing(15);
    EXPECT_EQ(StoredDocument(game)["Inventory"]["ClothingUnlockedData"], "1000000000000001");
    EXPECT_EQ(controller.PlayerData.Inventory.FootballUnlockedData, "1001000000000000");
}

TEST(EconomyTest, AnUnlockOutsideTheStringIsLoggedAndChangesNothing)
{
    GameFixture game;
    auto& controller = game.Start();
    Engine::LogCapture log;
    // 16 is the first slot past the end and -1 the first before the start. The inventory must
    // still equal a newly made one.
    controller.UnlockClothing(16);
    controller.UnlockFootball(-1);
    EXPECT_EQ(controller.PlayerData.Inventory, Code::Game::PlayerInventory());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "UnlockClothing: slot 16"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "UnlockFootball: slot -1"));
}

TEST(PlayerLevelTest, LevelIsHalfOfEachUpgradeLevelAndIsNotSaved)
{
    struct Case {
        std::int32_t power;
        std::int32_t bounce;
        std::int32_t level;
    };
    // Each level is halved and rounded down before adding: 3 and 3 give 1 + 1 = 2, where halving
    // their sum would give 3; 10 and 7 give 5 + 3 = 8.
    const Case cases[] = {{1, 1, 0}, {2, 1, 1}, {2, 2, 2}, {3, 3, 2}, {10, 7, 8}, {99, 99, 98}};
    GameFixture game;
    auto& controller = game.Start();
    const std::string stored = game.Stored("_playerData");
    for (const Case& c : cases) {
        controller.PlayerData.Statistics.PowerLevel = c.power;
        controller.PlayerData.Statistics.BounceLevel = c.bounce;
        controller.PlayerData.CalculateLevel();
        EXPECT_EQ(controller.PlayerData.Statistics.Level, c.level) << c.power << " " << c.bounce;
    }
    EXPECT_EQ(game.Stored("_playerData"), stored);
}

} // namespace
