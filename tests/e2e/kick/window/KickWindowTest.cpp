// A kick in the real game's window, the way a player sees it: the tap meter on the main menu, the
// tap on the star, the strike, the flight, the landing and the ball at rest with its markers.
// The screenshots stay in the build folder (e2e-kick-screens/) for people to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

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

// The share of a row band's pixels that are clearly grass green.
double GreenShare(const Engine::Image& image, int fromY, int toY)
{
    int green = 0, all = 0;
    for (int y = fromY; y < toY; y += 4)
        for (int x = 0; x < image.Width(); x += 4) {
            const Rgb c = At(image, x, y);
            ++all;
            if (c.g > c.r + 25 && c.g > c.b + 25) ++green;
        }
    return all ? static_cast<double>(green) / all : 0.0;
}

class KickWindow : public TestSupport::WindowGameTest {
protected:
    KickWindow() : WindowGameTest(fs::path(KICK_BINARY_DIR) / "e2e-kick-screens") {}
};

TEST_F(KickWindow, FromTheTapOnTheStarToTheBallAtRest)
{
    std::ofstream(dir_ / "kick.script") << "wait 1.5\n"
                                        << Shot("01-tap-meter.png")
                                        << "wait zone YELLOW\n"
                                           "click TapButton\n"
                                           "wait 0.3\n"
                                        << Shot("02-tap.png") << "wait 2.08\n"
                                        << Shot("03-strike.png") << "wait 1.6\n"
                                        << Shot("04-flight.png")
                                        << "wait landing\n"
                                           "frames 4\n"
                                        << Shot("05-landing.png")
                                        << "wait rest\n"
                                           "wait 1.5\n"
                                        << Shot("06-at-rest.png")
                                        << "dump ball\n"
                                           "quit\n";
    const int status = RunInWindow(KICKGAME_PATH, "--data-dir '" + (dir_ / "data").string() + "' --script '" +
                                                      (dir_ / "kick.script").string() + "'");
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Slurp(dir_ / "err.txt");

    Json ball;
    std::istringstream out(Slurp(dir_ / "out.txt"));
    for (std::string line; std::getline(out, line);) {
        const Json j = Json::parse(line, nullptr, false);
        if (j.is_object() && j.contains("DistanceMarker")) ball = j;
    }
    ASSERT_TRUE(ball.is_object());

    // At rest: the markers stand beside the ball with its distance and its reward.
    const float z = ball["position"][2].get<float>();
    const int reward = ball["lastCurrencyReward"].get<int>();
    EXPECT_FALSE(ball["hasBeenKicked"].get<bool>());
    EXPECT_EQ(reward % 500, 0);
    EXPECT_NEAR(reward, 500.0 * std::nearbyint(z / 100.0) * (ball["hitGoal"].get<bool>() ? 2 : 1), 0.5);
    EXPECT_GE(reward, 500);
    EXPECT_TRUE(ball["DistanceMarker"]["active"].get<bool>());
    EXPECT_EQ(ball["DistanceMarker"]["text"], std::to_string(static_cast<long long>(std::lround(z))));
    EXPECT_EQ(ball["CurrencyRewardMarker"]["text"], "+" + std::to_string(reward));
    EXPECT_NEAR(ball["DistanceMarker"]["position"][1].get<float>(), 1.0f, 0.01f);

    const char* names[] = {"01-tap-meter.png", "02-tap.png",     "03-strike.png",
                           "04-flight.png",    "05-landing.png", "06-at-rest.png"};
    for (const char* name : names) {
        const auto image = Read(name);
        ASSERT_TRUE(image) << name;
        EXPECT_EQ(image->Width(), 540) << name;
        EXPECT_EQ(image->Height(), 960) << name;
        EXPECT_GT(GreenShare(*image, 480, 960), 0.3) << name << ": the pitch fills the lower half";
    }
    // The meter's middle is the yellow PERFECT zone, its ends the red MISS zones.
    const auto meter = Read("01-tap-meter.png");
    const Rgb perfect = At(*meter, 290, 630);
    EXPECT_GT(perfect.r, 200);
    EXPECT_GT(perfect.g, 190);
    EXPECT_LT(perfect.b, 140);
    const Rgb miss = At(*meter, 70, 630);
    EXPECT_GT(miss.r, 180);
    EXPECT_LT(miss.g, 110);
    // In flight the sky shows above the field.
    const auto flight = Read("04-flight.png");
    const Rgb sky = At(*flight, 270, 130);
    EXPECT_GT(sky.b, sky.r);
}

} // namespace
