/*
 * Checks the curve maths and the path follower with points whose lengths and times can be worked
 * out by hand. Most controller tests build a Flight, which sets up a scene with a root, its points
 * and a ball. They tick once, because a new controller's first tick makes it idle, and then call
 * FollowParabola and compare the ball or GetPositionAtTime with the expected place. Duration is
 * path length divided by Speed, with each arc's length taken as the two straight legs between its
 * three points. The Parabola2D and Parabola3D tests need no scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"
#include "game/parabola/Parabola2D.h"
#include "game/parabola/Parabola3D.h"
#include "game/parabola/ParabolaController.h"
#include "game/parabola/ParabolaFly.h"

namespace {

using Code::Game::Parabola::ParabolaController;
using Parabola2D = ParabolaController::Parabola2D;
using Parabola3D = ParabolaController::Parabola3D;

constexpr float kDt = 1.0f / 60.0f;
// The controller's AnimationTime holds this value while it is idle, so tests compare it exactly
// rather than with a tolerance.
constexpr float kMaxTime = std::numeric_limits<float>::max();

struct Point {
    std::string name;
    glm::vec3 position;
};

// A root with named points and a flying object that follows them.
class Flight {
public:
    explicit Flight(const std::vector<Point>& points, float speed = 10.0f, bool autostart = false)
    {
        root = &scene.CreateObject("ParabolaRoot");
        for (const Point& p : points) scene.CreateObject(p.name, root).GetTransform().SetLocalPosition(p.position);
        // The ball is created beside the root, not under it, because the root's children are read
        // as path points.
        Engine::SceneObject& ball = scene.CreateObject("Ball");
        controller = &ball.AddComponent<ParabolaController>();
        controller->ParabolaRoot = root;
        controller->Speed = speed;
        controller->Autostart = autostart;
    }

    glm::vec3 Position() const { return controller->Object().GetTransform().Position(); }
    void Tick(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) scene.Tick(kDt);
    }

    Engine::Scene scene;
    Engine::SceneObject* root = nullptr;
    ParabolaController* controller = nullptr;
};

// A tolerance of 0 demands exact equality on each axis, which the tests use where an object must
// not have moved at all.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Each leg is sqrt(10² + 50²) = sqrt(2600), about 50.99, so the path measures about 101.98 and
// takes about 10.198 seconds at speed 10. The equal legs put the top at exactly half the time.
const std::vector<Point> kWorkedExample = {{"P0", {0, 0, 0}}, {"P1", {0, 10, 50}}, {"P2", {0, 0, 100}}};

TEST(Parabola2DTest, FitsThreePointsAndFindsTheVertex)
{
    // With a = -0.004 and b = 0.4 the height at x = 50 is -10 + 20 = 10, and the vertex lies at -b
    // / 2a = 0.4 / 0.008 = 50, which is the middle point itself.
    const Parabola2D p({0, 0}, {50, 10}, {100, 0});
    EXPECT_NEAR(p.a(), -1.0f / 250.0f, 1e-7f);
    EXPECT_NEAR(p.b(), 2.0f / 5.0f, 1e-6f);
    EXPECT_NEAR(p.c(), 0.0f, 1e-5f);
    EXPECT_NEAR(p.E().x, 50.0f, 1e-3f);
    EXPECT_NEAR(p.E().y, 10.0f, 1e-3f);
}

TEST(Parabola2DTest, EqualXArePulledApartInsteadOfDividingByZero)
{
    // The first two points share x = 0, where no function of x could pass through both heights.
    // Only finite results are required, not particular coefficients.
    const Parabola2D p({0, 0}, {0, 3}, {2, 0});
    EXPECT_TRUE(std::isfinite(p.a()) && std::isfinite(p.b()) && std::isfinite(p.c()));
    EXPECT_TRUE(std::isfinite(p.E().x) && std::isfinite(p.E().y));
}

TEST(ParabolaControllerTest, WorkedExampleIsAtTheTopHalfWayThroughItsTime)
{
    Flight flight(kWorkedExample, 10.0f);
    flight.Tick();
    flight.controller->FollowParabola();

    const float length = 2.0f * std::sqrt(2600.0f);
    EXPECT_NEAR(flight.controller->GetDuration(), length / 10.0f, 1e-4f);
    ExpectNear(flight.controller->GetPositionAtTime(flight.controller->GetDuration() / 2), {0, 10, 50}, 1e-3f);
    ExpectNear(flight.controller->GetPositionAtTime(0), {0, 0, 0}, 1e-4f);
    ExpectNear(flight.controller->GetPositionAtTime(flight.controller->GetDuration()), {0, 0, 100}, 1e-3f);
}

TEST(ParabolaControllerTest, FrameTicksMoveTheObjectByTheScaledFrameTime)
{
    Flight flight(kWorkedExample, 10.0f);
    flight.Tick();
    flight.controller->FollowParabola();
    flight.Tick(30);
    EXPECT_NEAR(flight.controller->AnimationTime(), 30 * kDt, 1e-4f);
    ExpectNear(flight.Position(), flight.controller->GetPositionAtTime(30 * kDt), 1e-4f);

    // Ten frames at half scale add the time of five, so 30 + 5 = 35 frames have been counted.
    flight.scene.Time().SetTimeScale(0.5f);
    flight.Tick(10);
    EXPECT_NEAR(flight.controller->AnimationTime(), 35 * kDt, 1e-4f);
}

TEST(ParabolaControllerTest, CollinearPointsGiveTheStraightLineAtSpeed)
{
    // The middle point is deliberately off centre: the legs are 4 and 6, so 10 units at speed 2
    // take 5 seconds. Progress must still be even, with z = 2t on both sides of B.
    Flight flight({{"A", {0, 0, 0}}, {"B", {0, 0, 4}}, {"C", {0, 0, 10}}}, 2.0f);
    flight.Tick();
    flight.controller->FollowParabola();
    EXPECT_NEAR(flight.controller->GetDuration(), 5.0f, 1e-5f);
    for (float t : {0.0f, 1.0f, 2.5f, 4.0f}) ExpectNear(flight.controller->GetPositionAtTime(t), {0, 0, 2 * t}, 1e-4f);
}

TEST(ParabolaControllerTest, PointsFollowTheTextOrderOfTheirNames)
{
    // Created in numeric order; text order puts "P10" before "P2".
    Flight flight({{"P1", {0, 0, 0}}, {"P2", {0, 0, 20}}, {"P10", {0, 0, 10}}});
    flight.Tick();
    std::vector<std::string> names;
    for (const auto& p : flight.controller->getPoints()) names.push_back(p->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"P1", "P10", "P2"}));
}

TEST(ParabolaControllerTest, NameOrderIgnoresCaseBeforeItUsesIt)
{
    using Fly = ParabolaController::ParabolaFly;
    // A plain character comparison would put "Banana" first, since capitals come before small
    // letters in ASCII. Case decides only when the names are otherwise equal, and then the small
    // letter goes first.
    EXPECT_TRUE(Fly::NameLess("apple", "Banana"));
    EXPECT_TRUE(Fly::NameLess("point", "Point"));
    EXPECT_TRUE(Fly::NameLess("Point 01", "Point 02"));
    EXPECT_FALSE(Fly::NameLess("b", "A"));
}

TEST(ParabolaControllerTest, InactivePointsAndTheirSubtreesAreLeftOut)
{
    Flight flight({{"P0", {0, 0, 0}}, {"P1", {0, 5, 5}}, {"P2", {0, 0, 10}}});
    // P4 is active itself and drops out only through its parent. The size check matters here:
    // counting both would give five points, an odd number that still forms a chain, so HasChain
    // alone would not notice.
    Engine::SceneObject& hidden = flight.scene.CreateObject("P3", flight.root);
    flight.scene.CreateObject("P4", &hidden);
    hidden.SetActive(false);
    flight.Tick();
    EXPECT_EQ(flight.controller->getPoints().size(), 3u);
    EXPECT_TRUE(flight.controller->HasChain());
}

TEST(ParabolaControllerTest, FivePointsGiveTwoArcsSharingTheThirdPoint)
{
    Flight flight(
        {{"P0", {0, 0, 0}}, {"P1", {0, 10, 50}}, {"P2", {0, 0, 100}}, {"P3", {0, 5, 120}}, {"P4", {0, 0, 140}}}, 10.0f);
    flight.Tick();
    flight.controller->FollowParabola();

    // The second arc has legs of sqrt(5² + 20²) = sqrt(425), about 20.62, and takes about 4.12
    // seconds after the first one's 10.20. Time runs on across the joint, so at the first arc's
    // end the position is the shared point P2.
    const float first = 2.0f * std::sqrt(2600.0f) / 10.0f;
    const float second = 2.0f * std::sqrt(425.0f) / 10.0f;
    EXPECT_NEAR(flight.controller->GetDuration(), first + second, 1e-4f);
    ExpectNear(flight.controller->GetPositionAtTime(first), {0, 0, 100}, 1e-3f);
    ExpectNear(flight.controller->GetPositionAtTime(first + second / 2), {0, 5, 120}, 1e-3f);
    ExpectNear(flight.controller->GetPositionAtTime(first + second), {0, 0, 140}, 1e-3f);
}

TEST(ParabolaControllerTest, MovingTheRootSidewaysShiftsThePathAtOnce)
{
    Flight flight(kWorkedExample, 10.0f);
    flight.Tick();
    flight.controller->FollowParabola();
    flight.Tick(60);
    const glm::vec3 before = flight.Position();

    // The points are children of the root and move with it. The next tick has to pick up their new
    // places before it positions the ball, otherwise x would still be 0 for that frame.
    flight.root->GetTransform().SetPosition({7, 0, 0});
    flight.Tick();
    const glm::vec3 expected = flight.controller->GetPositionAtTime(61 * kDt);
    ExpectNear(flight.Position(), expected, 1e-4f);
    EXPECT_NEAR(flight.Position().x, 7.0f, 1e-4f);
    EXPECT_GT(flight.Position().z, before.z);
}

TEST(ParabolaControllerTest, MovingTheEndPointChangesTheRemainingTime)
{
    Flight flight(kWorkedExample, 10.0f);
    flight.Tick();
    flight.controller->FollowParabola();
    flight.Tick(10);
    const float before = flight.controller->GetDuration();

    // The second leg grows from about 50.99 to sqrt(10² + 150²), about 150.33, which adds some 9.9
    // seconds at speed 10. The bound of 5 leaves ample margin, and the flight must go on through
    // the change.
    flight.root->FindChild("P2")->GetTransform().SetPosition({0, 0, 200});
    flight.Tick();
    EXPECT_GT(flight.controller->GetDuration(), before + 5.0f);
    EXPECT_TRUE(flight.controller->Animation);
}

TEST(ParabolaControllerTest, SpeedZeroCountsAsSpeedOne)
{
    Flight flight(kWorkedExample, 0.0f);
    flight.Tick();
    flight.controller->FollowParabola();
    EXPECT_NEAR(flight.controller->GetDuration(), 2.0f * std::sqrt(2600.0f), 1e-3f);
    // Negative speeds are treated like zero, so the duration again equals the path length in
    // seconds.
    flight.controller->RefreshTransforms(-3.0f);
    EXPECT_NEAR(flight.controller->GetDuration(), 2.0f * std::sqrt(2600.0f), 1e-3f);
}

TEST(ParabolaControllerTest, AnEvenNumberOfPointsIsAnErrorAndLeavesNoChain)
{
    // Zero points count as even too. Autostart is on, so the controller tries to follow right
    // away, and the ball must stay exactly where it was put.
    for (const std::vector<Point>& points :
         {std::vector<Point>{}, std::vector<Point>{{"P0", {0, 0, 0}}, {"P1", {0, 0, 10}}}}) {
        Engine::LogCapture log;
        Flight flight(points, 10.0f, true);
        flight.controller->Object().GetTransform().SetPosition({1, 2, 3});
        flight.Tick(5);
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "ParabolaRoot needs odd number of points"));
        EXPECT_FALSE(flight.controller->HasChain());
        ExpectNear(flight.Position(), {1, 2, 3}, 0.0f);
    }
}

TEST(ParabolaControllerTest, AutostartFollowsFromTheFirstFrameAndPlacesTheTarget)
{
    Flight flight(kWorkedExample, 10.0f, true);
    Engine::SceneObject& target = flight.scene.CreateObject("Target");
    target.GetTransform().SetPosition({5, 5, 5});
    flight.controller->Target = &target;
    flight.Tick();
    ExpectNear(target.GetTransform().Position(), {0, 0, 0}, 0.0f);
    EXPECT_TRUE(flight.controller->Animation);
    // The first frame already advances the time by one step, although the target is placed exactly
    // on the first point.
    EXPECT_NEAR(flight.controller->AnimationTime(), kDt, 1e-6f);
}

TEST(ParabolaControllerTest, StatesIdleFollowingStopped)
{
    // At speed 100 the path takes about 1.02 seconds, roughly 61 frames, so the 11 frames before
    // the long run stay well inside it and the 120 after it go past the end.
    Flight flight(kWorkedExample, 100.0f);
    // A new controller starts with Animation set and the largest time: its first tick makes it idle.
    EXPECT_TRUE(flight.controller->Animation);
    flight.Tick();
    EXPECT_FALSE(flight.controller->Animation);
    EXPECT_EQ(flight.controller->AnimationTime(), kMaxTime);

    // following
    flight.controller->FollowParabola();
    flight.Tick(10);
    EXPECT_TRUE(flight.controller->Animation);

    // stopped: time kept, object stays; setting Animation resumes from the kept time
    flight.controller->StopFollowParabola();
    const float kept = flight.controller->AnimationTime();
    const glm::vec3 where = flight.Position();
    flight.Tick(5);
    EXPECT_EQ(flight.controller->AnimationTime(), kept);
    ExpectNear(flight.Position(), where, 0.0f);
    flight.controller->Animation = true;
    flight.Tick();
    EXPECT_NEAR(flight.controller->AnimationTime(), kept + kDt, 1e-5f);

    // past the end: idle again, and setting Animation does not move the object
    flight.Tick(120);
    EXPECT_FALSE(flight.controller->Animation);
    EXPECT_EQ(flight.controller->AnimationTime(), kMaxTime);
    const glm::vec3 end = flight.Position();
    // One frame covers up to 100 / 60, about 1.67 units, so the tolerance of 2 lets the ball rest
    // a frame short of the end point.
    EXPECT_NEAR(end.z, 100.0f, 2.0f);
    flight.controller->Animation = true;
    flight.Tick();
    EXPECT_FALSE(flight.controller->Animation);
    ExpectNear(flight.Position(), end, 0.0f);

    // StopFollow ends the following at the next tick
    flight.controller->FollowParabola();
    flight.Tick(3);
    // Unlike StopFollowParabola, which keeps the time for a later resume, this one leads back to
    // idle, with the time at its largest value.
    flight.controller->StopFollow();
    flight.Tick();
    EXPECT_FALSE(flight.controller->Animation);
    EXPECT_EQ(flight.controller->AnimationTime(), kMaxTime);
}

TEST(Parabola3DTest, NearVerticalArcStartsAtAPassesThroughBAndEndsAtC)
{
    Parabola3D arc;
    const glm::vec3 a{1, 0, 2};
    const glm::vec3 b{1.05f, 12, 2.03f};
    const glm::vec3 c{1.02f, 4, 1.99f};
    arc.Set(a, b, c);
    // The three points differ by at most 0.05 in x and 0.04 in z, too little for a parabola over
    // horizontal distance. In this mode only the height follows the arc: x and z stay exactly at
    // a's values, which is why b and c are compared by y alone.
    ASSERT_TRUE(arc.TooClose());

    ExpectNear(arc.GetPositionAtLength(0), a, 1e-4f);
    const glm::vec3 atB = arc.GetPositionAtLength(glm::length(b - a));
    EXPECT_NEAR(atB.y, b.y, 1e-3f);
    EXPECT_NEAR(arc.GetPositionAtLength(arc.Length()).y, c.y, 1e-3f);
    for (float s = 0; s <= arc.Length(); s += arc.Length() / 8) {
        const glm::vec3 p = arc.GetPositionAtLength(s);
        EXPECT_EQ(p.x, a.x);
        EXPECT_EQ(p.z, a.z);
    }
}

TEST(Parabola3DTest, ConsecutiveNearVerticalArcsMeet)
{
    Parabola3D first;
    Parabola3D second;
    // The first arc rises 10 and falls 4, so its length is 14 and it ends at height 6, where the
    // second begins. Length 10 is therefore its top.
    first.Set({0, 0, 0}, {0, 10, 0}, {0, 6, 0});
    second.Set({0, 6, 0}, {0, 2, 0}, {0, 0, 0});
    EXPECT_NEAR(first.GetPositionAtLength(first.Length()).y, second.GetPositionAtLength(0).y, 1e-3f);
    EXPECT_NEAR(first.GetPositionAtLength(10).y, 10.0f, 1e-3f);
}

TEST(ParabolaControllerTest, LineHelpers)
{
    // The nearest point, z = 7, lies beyond the 5 given to the ray, so the line is not cut off
    // there. The distance is sqrt(3² + 4²) = 5.
    const ParabolaController::Ray ray({0, 0, 0}, {0, 0, 5});
    ExpectNear(ParabolaController::ClosestPointInLine(ray, {3, 4, 7}), {0, 0, 7}, 1e-6f);
    EXPECT_NEAR(ParabolaController::DistanceToLine(ray, {3, 4, 7}), 5.0f, 1e-6f);
}

} // namespace
