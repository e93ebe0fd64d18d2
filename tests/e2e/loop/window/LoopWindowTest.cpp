// Plays the loop in the real game's window by clicks, the way a player does: tap, the ball's
// flight and rest, Retry, an upgrade bought with the reward, and a second kick paused in flight
// and resumed. Every screen is photographed; the screenshots stay in the build folder
// (e2e-loop-screens/) for people to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include "engine/render/PngFile.h"
#include "tests/support/WindowGameTest.h"

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

using TestSupport::At;
using TestSupport::Rgb;
using TestSupport::Slurp;

// The screens of one "dump screens" line by name: shown (open and interactable) or not.
std::map<std::string, bool> ShownScreens(const Json& line)
{
    std::map<std::string, bool> shown;
    for (const Json& s : line["screens"]) shown[s["name"]] = s["IsOpen"].get<bool>() && s["interactable"].get<bool>();
    return shown;
}

class LoopWindow : public TestSupport::WindowGameTest {
protected:
    LoopWindow() : WindowGameTest(fs::path(KICK_BINARY_DIR) / "e2e-loop-screens") {}
};

TEST_F(LoopWindow, AWholeLoopByClicksWithAnUpgradeAndAPausedSecondKick)
{
    std::ofstream(dir_ / "loop.script") << "wait 1.5\n"
                                        << Shot("01-main-menu.png") << "dump screens\n"
                                        << "click TapButton\n"
                                           "wait 1.0\n"
                                        << Shot("02-tap.png") << "wait 2.5\n"
                                        << Shot("03-flight.png") << "dump screens\n"
                                        << "wait 30\n"
                                        << Shot("04-game-over.png") << "dump screens\ndump profile\n"
                                        << "click RetryButton\n"
                                           "wait 0.6\n"
                                        << Shot("05-payout.png") << "dump profile\n"
                                        << "click PowerUpgradeButton\n"
                                           "wait 0.6\n"
                                        << Shot("06-upgraded.png") << "dump profile\n"
                                        << "click TapButton\n"
                                           "wait 3.6\n"
                                           "click PauseButton\n"
                                           "dump object Ball\n"
                                           "wait 1.8\n"
                                        << Shot("07-paused.png") << "dump screens\n"
                                        << "wait 1.0\n"
                                           "dump object Ball\n"
                                           "click SettingsCloseButton\n"
                                           "wait 0.5\n"
                                        << Shot("08-resuming.png")
                                        << "wait 1.2\n"
                                           "dump object Ball\n"
                                           "wait 30\n"
                                        << Shot("09-game-over-again.png") << "dump screens\n"
                                        << "quit\n";
    const int status = RunInWindow(KICKGAME_PATH, "--data-dir '" + (dir_ / "data").string() + "' --script '" +
                                                      (dir_ / "loop.script").string() + "'");
    const std::string err = Slurp(dir_ / "err.txt");
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << err;

    std::vector<Json> screens, profiles, balls;
    std::istringstream out(Slurp(dir_ / "out.txt"));
    for (std::string line; std::getline(out, line);) {
        const Json j = Json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object()) continue;
        if (j.contains("screens"))
            screens.push_back(j);
        else if (j.contains("Inventory"))
            profiles.push_back(j);
        else if (j.contains("components"))
            balls.push_back(j);
    }
    ASSERT_EQ(screens.size(), 5u);
    ASSERT_EQ(profiles.size(), 3u);
    ASSERT_EQ(balls.size(), 3u);

    // The screens of the loop, in turn.
    EXPECT_TRUE(ShownScreens(screens[0])["MainMenu"]);
    EXPECT_FALSE(ShownScreens(screens[0])["InGame"]);
    EXPECT_TRUE(ShownScreens(screens[1])["InGame"]);
    EXPECT_FALSE(ShownScreens(screens[1])["MainMenu"]);
    EXPECT_TRUE(ShownScreens(screens[2])["GameOver"]);
    EXPECT_FALSE(ShownScreens(screens[2])["InGame"]);
    EXPECT_TRUE(ShownScreens(screens[3])["SettingsMenu"]);
    EXPECT_TRUE(ShownScreens(screens[3])["InGame"]);
    EXPECT_TRUE(ShownScreens(screens[4])["GameOver"]);

    // Retry paid the reward; the upgrade was bought with it.
    const int reward =
        profiles[1]["Inventory"]["SoftCurrency"].get<int>() - profiles[0]["Inventory"]["SoftCurrency"].get<int>();
    EXPECT_GE(reward, 1000);
    EXPECT_EQ(profiles[2]["Statistics"]["PowerLevel"], 2);
    EXPECT_EQ(profiles[2]["Inventory"]["SoftCurrency"].get<int>(),
              profiles[1]["Inventory"]["SoftCurrency"].get<int>() - 1000);

    // Paused, the ball stays where it is; closing the overlay sets it going again.
    auto ballPosition = [](const Json& dump) { return dump["position"]; };
    EXPECT_EQ(ballPosition(balls[0]), ballPosition(balls[1]));
    EXPECT_NE(ballPosition(balls[1]), ballPosition(balls[2]));

    // The pictures: every screen drawn at the window's size, the UI on top of the field.
    const char* names[] = {"01-main-menu.png", "02-tap.png",      "03-flight.png",
                           "04-game-over.png", "05-payout.png",   "06-upgraded.png",
                           "07-paused.png",    "08-resuming.png", "09-game-over-again.png"};
    for (const char* name : names) {
        const auto image = Read(name);
        ASSERT_TRUE(image) << name;
        EXPECT_EQ(image->Width(), 540) << name;
        EXPECT_EQ(image->Height(), 960) << name;
    }
    const auto menu = Read("01-main-menu.png");
    const Rgb kick = At(*menu, 270, 720); // the green kick button
    EXPECT_GT(kick.g, kick.r + 40);
    EXPECT_GT(kick.g, kick.b + 40);
    const auto over = Read("04-game-over.png");
    const Rgb retry = At(*over, 270, 860); // the green Retry button
    EXPECT_GT(retry.g, retry.r + 40);
    const auto paused = Read("07-paused.png");
    const Rgb panel = At(*paused, 270, 552); // the dark blue settings panel, between the toggles and the button
    EXPECT_GT(panel.b, panel.r);
    EXPECT_LT(panel.r + panel.g + panel.b, 300);
}

} // namespace

namespace {

// Quitting at the first frame, while the music and the pictures are still being made on their
// workers, ends the game as any quit does: the workers are waited for, the service stops, and
// nothing is reported wrong.
TEST_F(LoopWindow, QuitAtTheFirstFrameWhileContentIsStillBeingMadeEndsCleanly)
{
    const int status = RunInWindow(KICKGAME_PATH, "--data-dir '" + (dir_ / "data").string() + "' --frames 1");
    const std::string err = Slurp(dir_ / "err.txt");
    const std::string out = Slurp(dir_ / "out.txt");
    ASSERT_TRUE(WIFEXITED(status)) << err;
    EXPECT_EQ(WEXITSTATUS(status), 0) << err;
    EXPECT_NE((out + err).find("Backend: stopped"), std::string::npos) << out << err;
    for (const char* bad : {"[error]", "AddressSanitizer", "runtime error", "terminate called"})
        EXPECT_EQ((out + err).find(bad), std::string::npos) << bad << "\n" << out << err;
}

} // namespace
