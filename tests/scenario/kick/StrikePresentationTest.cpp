#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/app/ScriptDriver.h"
#include "game/parabola/BallContactShadow.h"
#include "game/parabola/BallTrail.h"
#include "game/parabola/StrikeImpact.h"
#include "tests/support/KickRun.h"

namespace {

using namespace Code::Game::TimedTap;
using KickScenario::KickRun;

float DegreesBetween(glm::vec3 a, glm::vec3 b)
{
    const float c = std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f);
    return glm::degrees(std::acos(c));
}

// From the tap through the strike and the first seconds of flight the view swings, never cuts:
// followed the way a script sees it, through one "dump object MainCamera" line a frame, the real
// camera's look direction changes by at most 3 degrees from one 60 fps frame to the next.
TEST(StrikePresentation, TheViewTurnsSmoothlyAcrossTheStrike)
{
    for (ETapColor color : {ETapColor::RED, ETapColor::ORANGE, ETapColor::ORANGEYELLOW, ETapColor::YELLOW}) {
        SCOPED_TRACE(std::string(ToString(color)));
        KickRun run(11);
        run.Tick(30);
        run.TapOn(color);
        std::ostringstream lines;
        Engine::ScriptDriver driver(
            run.scene, [&run] { run.Tick(); }, lines);
        std::string script = "dump object MainCamera\n";
        for (int frame = 0; frame < 8 * 60; ++frame) script += "frames 1\ndump object MainCamera\n";
        driver.LoadText(script);
        ASSERT_EQ(driver.Run(), 0);

        std::istringstream in(lines.str());
        std::string line;
        std::optional<glm::vec3> previous;
        float worst = 0.0f;
        int worstFrame = 0, frame = 0, turning = 0;
        while (std::getline(in, line)) {
            const nlohmann::json j = nlohmann::json::parse(line);
            ASSERT_EQ(j["rotation"].size(), 4u);
            const glm::quat q(j["rotation"][3].get<float>(), j["rotation"][0].get<float>(),
                              j["rotation"][1].get<float>(), j["rotation"][2].get<float>());
            const glm::vec3 look = q * glm::vec3(0, 0, 1);
            if (previous) {
                const float turn = DegreesBetween(*previous, look);
                if (turn > 0.1f) ++turning;
                if (turn > worst) {
                    worst = turn;
                    worstFrame = frame;
                }
            }
            previous = look;
            ++frame;
        }
        EXPECT_EQ(frame, 8 * 60 + 1);
        EXPECT_GT(turning, 10) << "the view follows the ball up";
        EXPECT_LE(worst, 3.0f) << "at frame " << worstFrame << " after the tap";
    }
}

// Only a PERFECT strike shakes and flashes; every strike streaks while in the air and the contact
// shadow fades as the ball climbs and darkens again as it comes down.
TEST(StrikePresentation, PerfectStrikesFlashAndTheBallTrailsAndShadowsItsFlight)
{
    for (ETapColor color : {ETapColor::RED, ETapColor::YELLOW}) {
        SCOPED_TRACE(std::string(ToString(color)));
        KickRun run(11);
        run.Tick(30);
        auto& impact = KickScenario::Ref(run.scene.FindObjectOfType<Code::Game::Parabola::StrikeImpact>());
        auto& trail = KickScenario::Ref(run.scene.FindObjectOfType<Code::Game::Parabola::BallTrail>());
        auto& shadow = KickScenario::Ref(run.scene.FindObjectOfType<Code::Game::Parabola::BallContactShadow>());
        Engine::SceneObject& flash = KickScenario::Ref(run.scene.FindObject("StrikeFlash"));
        const float restingShadow = shadow.Alpha();
        EXPECT_GT(restingShadow, 0.4f);
        run.TapOn(color);
        ASSERT_TRUE(run.RunUntil([&] { return run.ball->hasBeenKicked; }, 3.0));
        run.Tick(2);
        const bool perfect = color == ETapColor::YELLOW;
        EXPECT_EQ(impact.Playing(), perfect);
        EXPECT_EQ(flash.ActiveSelf(), perfect);
        run.Tick(60);
        EXPECT_FALSE(impact.Playing());
        EXPECT_FALSE(flash.ActiveSelf());
        EXPECT_TRUE(trail.Emitting());
        EXPECT_LT(shadow.Alpha(), restingShadow * 0.5f) << "high in the air";
        ASSERT_TRUE(run.RunUntil([&] { return run.ball->HadFirstBounce(); }, 20.0));
        run.Tick();
        EXPECT_FALSE(trail.Emitting());
        EXPECT_GT(shadow.Alpha(), restingShadow * 0.7f) << "back on the grass";
    }
}

} // namespace
