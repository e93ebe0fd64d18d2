/*
 * Starts the whole game on a temporary data folder and checks the state it comes up in. One test
 * drives it with script commands, whose output is read back as one JSON value per line, and
 * compares the profile and screens of a first start with those of a second start on the same
 * folder. The other looks directly at the ball's flight path in the running scene.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "content/GameScriptCommands.h"
#include "engine/app/ScriptDriver.h"
#include "engine/core/Scene.h"
#include "game/core/GameController.h"
#include "game/parabola/ParabolaController.h"
#include "tests/support/DataFolder.h"
#include "tests/support/WholeGame.h"

namespace {

using Json = nlohmann::ordered_json;

using TestSupport::DataFolder;

// One start of the game on a data folder, the way the shell starts it, driven by a script.
class GameRun : public TestSupport::WholeGame {
public:
    // Start is called here, so a constructed object is already a running game.
    explicit GameRun(const std::filesystem::path& dataFolder) : WholeGame(dataFolder) { Start(); }

    // Runs the script and returns what it printed.
    std::string Script(const std::string& text)
    {
        std::ostringstream out;
        // The driver advances the game through the Tick callback, so a script's frames are real
        // frames of this run.
        Engine::ScriptDriver driver(
            Scene(), [this] { Tick(); }, out);
        Content::RegisterGameScriptCommands(driver);
        driver.LoadText(text);
        EXPECT_EQ(driver.Run(), 0);
        return out.str();
    }
};

// Collects the output into an array, one element per line that is not empty. A line that is not
// JSON throws and fails the test.
Json Lines(const std::string& out)
{
    Json lines = Json::array();
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(Json::parse(line));
    return lines;
}

TEST(GameStartTest, FirstAndSecondStartOnAnEmptyDataFolder)
{
    DataFolder data;
    Json first;
    {
        // The inner block ends this run before the second one opens the same folder.
        GameRun run(data.Path());
        EXPECT_TRUE(run.Controller().PlayerData.IsNewlyCreated);
        first = Lines(run.Script("frames 40\ndump profile\ndump screens\n"));
    }
    ASSERT_EQ(first.size(), 2u);
    const Json& profile = first[0];
    Code::Game::PlayerData created;
    created.IsNewlyCreated = true;
    EXPECT_EQ(profile, Json::parse(created.SaveToJson()));
    // Position 1 is right after the opening brace, so these three fields must come first and in
    // this order. The ordered JSON type keeps the order they were written in.
    EXPECT_EQ(profile.dump().find("\"Name\":\"Player name\",\"BackNumber\":\"14\",\"Country\":0"), 1u);

    const Json& screens = first[1]["screens"];
    ASSERT_EQ(screens.size(), 8u);
    // Only the main menu may be open; the other seven screens must be closed, transparent and deaf
    // to input.
    for (const Json& screen : screens) {
        const bool menu = screen["name"] == "MainMenu";
        EXPECT_EQ(screen["IsOpen"], menu) << screen;
        EXPECT_EQ(screen["interactable"], menu) << screen;
        EXPECT_EQ(screen["raycaster"], menu) << screen;
        EXPECT_EQ(screen["alpha"], menu ? 1.0 : 0.0) << screen;
    }

    GameRun second(data.Path());
    EXPECT_FALSE(second.Controller().PlayerData.IsNewlyCreated);
    const Json again = Lines(second.Script("dump profile\n"));
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0], profile); // loading stores nothing
}

TEST(GameStartTest, TheSceneHoldsTheKickPointsAndTheEndPoint)
{
    DataFolder data;
    GameRun run(data.Path());
    auto& controller = run.Controller();
    auto* flight = controller.BallParabolaController.Get();
    auto* endPoint = controller.ParabolaEndPoint();
    // Both pointers are followed below, so the test stops here if either is null.
    ASSERT_TRUE(flight && endPoint);
    run.Tick();
    const auto points = flight->getPoints();
    ASSERT_EQ(points.size() % 2, 1u);
    EXPECT_EQ(points.back().Get(), endPoint);
    EXPECT_FLOAT_EQ(controller.ParabolaStartEndPointZ(), endPoint->GetTransform().Position().z);
    EXPECT_FLOAT_EQ(controller.StartBallSpeed(), flight->Speed);
    EXPECT_FALSE(flight->Animation); // the ball waits for the kick
}

} // namespace
