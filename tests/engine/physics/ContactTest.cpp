/*
 * Steps a small physics scene and checks which collisions and triggers are reported to each side,
 * how often, and with what data. The tests attach their logs before stepping, then count the
 * recorded entries. A contact that lasts must add one entry however many steps it spans, and only
 * leaving and touching again adds another. Other cases cover fast bodies, jumps made by game code,
 * pairs that stay silent, and receivers that are disabled or destroyed.
 */
#include <gtest/gtest.h>

#include "engine/core/Layers.h"
#include "PhysicsTestScene.h"

namespace {

using PhysicsTest::PhysicsTestScene;

TEST(Contacts, BallRestingOnTheGroundReportsOneCollisionToBothSides)
{
    PhysicsTestScene t;
    auto& ground = t.Ground();
    ground.SetLayer("Ground");
    auto& ball = t.Ball("Ball", glm::vec3(0, 1, 0));
    auto& ballLog = PhysicsTestScene::Log(ball);
    auto& groundLog = PhysicsTestScene::Log(ground);

    t.Steps(150); // falls, lands and rests for about 2.5 s
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.25f, 0.02f);
    // One entry after 150 steps shows that resting does not repeat the report. These are
    // assertions that end the test, because the entries are indexed below and an empty list has no
    // element 0.
    ASSERT_EQ(ballLog.collisions.size(), 1u);
    ASSERT_EQ(groundLog.collisions.size(), 1u);
    EXPECT_TRUE(ballLog.triggers.empty());

    const Engine::Contact& c = ballLog.collisions[0];
    EXPECT_EQ(c.other.Get(), &ground);
    EXPECT_EQ(c.otherName, "Ground");
    EXPECT_EQ(c.otherLayer, Engine::Layers::Index("Ground"));
    EXPECT_GT(c.normal.y, 0.9f);            // from the ground towards the ball
    EXPECT_LT(c.relativeVelocity.y, -1.0f); // the ball was coming down
    EXPECT_EQ(groundLog.collisions[0].other.Get(), &ball);
    // Each side gets the normal pointing towards itself, so the ground sees the ball's normal
    // reversed.
    EXPECT_LT(groundLog.collisions[0].normal.y, -0.9f);
}

TEST(Contacts, EveryBounceIsANewContact)
{
    PhysicsTestScene t;
    auto& ground = t.Ground();
    auto& ball = t.Ball("Ball", glm::vec3(0, 3, 0));
    // Both colliders get 1, so averaging, multiplying or taking the smaller or larger value would
    // give the same full bounce.
    ball.GetComponent<Engine::SphereCollider>()->SetBounciness(1.0f);
    ground.GetComponent<Engine::BoxCollider>()->SetBounciness(1.0f);
    auto& log = PhysicsTestScene::Log(ball);

    t.Steps(150); // 3 s: a drop of 3 m takes 0.78 s, so a few bounces
    // After the first hit at about 0.78 s, each rise and fall takes about 1.56 s, so the second
    // hit comes near 2.3 s and a third would come after the 3 s. The upper limit catches one
    // bounce being reported several times.
    EXPECT_GE(log.collisions.size(), 2u);
    EXPECT_LE(log.collisions.size(), 4u);
}

TEST(Contacts, FastBallIsReportedByAThinTriggerItCrossesWithinOneStep)
{
    PhysicsTestScene t;
    auto& gate = t.Box("GoalTrigger", glm::vec3(0, 5, 10), glm::vec3(4, 4, 0.05f), true);
    gate.SetLayer("Goal");
    auto& ball = t.Ball("Ball", glm::vec3(0, 5, 0), 0.1f);
    auto& body = PhysicsTestScene::Body(ball);
    body.SetUseGravity(false);
    body.SetContinuousCollision(true);
    body.SetVelocity(glm::vec3(0, 0, 100)); // 2 units per step, the gate is 0.05 thick
    auto& ballLog = PhysicsTestScene::Log(ball);
    auto& gateLog = PhysicsTestScene::Log(gate);

    t.Steps(10);
    // Ten steps of 2 units carry the ball to about z 20. Had the gate acted as a solid, the ball
    // would not have got past z 10.
    ASSERT_GT(ball.GetTransform().Position().z, 15.0f); // passed straight through
    ASSERT_EQ(ballLog.triggers.size(), 1u);
    ASSERT_EQ(gateLog.triggers.size(), 1u);
    EXPECT_TRUE(ballLog.collisions.empty());
    EXPECT_EQ(ballLog.triggers[0].otherName, "GoalTrigger");
    EXPECT_EQ(ballLog.triggers[0].otherLayer, Engine::Layers::Index("Goal"));
    EXPECT_EQ(gateLog.triggers[0].other.Get(), &ball);
    EXPECT_EQ(gateLog.triggers[0].otherName, "Ball");
}

TEST(Contacts, TriggerStayedInIsReportedOnceAndAgainAfterLeaving)
{
    PhysicsTestScene t;
    auto& zone = t.Box("Zone", glm::vec3(0, 5, 0), glm::vec3(4, 4, 4), true);
    auto& ball = t.Ball("Ball", glm::vec3(0, 5, -10));
    auto& body = PhysicsTestScene::Body(ball);
    // Neither gravity nor contacts move a kinematic body, so the ball stays wherever the test puts
    // it.
    body.SetKinematic(true);
    auto& log = PhysicsTestScene::Log(zone);

    // Stepping outside the zone first makes the later arrival a change from apart to touching.
    t.Steps(3);
    ball.GetTransform().SetPosition(glm::vec3(0, 5, 0)); // a kinematic body carried in by game code
    t.Steps(10);
    EXPECT_EQ(log.triggers.size(), 1u);
    // The zone reaches from z -2 to 2, so this is outside. The steps that follow let the contact
    // end; without them the return to 0.5 would look like staying in.
    ball.GetTransform().SetPosition(glm::vec3(0, 5, 10));
    t.Steps(3);
    ball.GetTransform().SetPosition(glm::vec3(0, 5, 0.5f));
    t.Steps(3);
    EXPECT_EQ(log.triggers.size(), 2u);
}

TEST(Contacts, ABallPutBackAcrossTheFieldByGameCodeCrossesNoTrigger)
{
    // Both kinds of body are tried, each in a fresh scene so that no contacts or logs carry over.
    for (bool kinematic : {true, false}) {
        PhysicsTestScene t;
        auto& goal = t.Box("Goal", glm::vec3(0, 5, 50), glm::vec3(6, 6, 1), true);
        auto& ball = t.Ball("Ball", glm::vec3(0, 5, 100));
        auto& body = PhysicsTestScene::Body(ball);
        body.SetUseGravity(false);
        body.SetKinematic(kinematic);
        auto& log = PhysicsTestScene::Log(goal);
        t.Steps(2);
        // The straight line from z 100 to 0 runs through the goal at z 50. The jump must count as
        // a new place, not as motion along that line.
        ball.GetTransform().SetPosition(glm::vec3(0, 5, 0)); // back to the kick-off spot
        t.Steps(2);
        EXPECT_TRUE(log.triggers.empty()) << (kinematic ? "kinematic" : "dynamic");
    }
}

TEST(Contacts, PairsWithoutAMovingBodyReportNothing)
{
    PhysicsTestScene t;
    auto& ground = t.Ground();
    // The post reaches from y -0.5 to 1.5 and is sunk into the ground, so an empty log means that
    // the pair was skipped, not that nothing touched.
    auto& post = t.Box("Post", glm::vec3(0, 0.5f, 0), glm::vec3(1, 2, 1));    // static in static
    auto& zone = t.Box("Zone", glm::vec3(0, 0, 5), glm::vec3(3, 3, 3), true); // static trigger
    auto& carried = t.Ball("Carried", glm::vec3(0, 0.2f, 10), 0.5f);          // kinematic on ground
    PhysicsTestScene::Body(carried).SetKinematic(true);
    auto& groundLog = PhysicsTestScene::Log(ground);
    auto& postLog = PhysicsTestScene::Log(post);
    auto& zoneLog = PhysicsTestScene::Log(zone);
    auto& carriedLog = PhysicsTestScene::Log(carried);

    t.Steps(10);
    EXPECT_TRUE(groundLog.collisions.empty() && groundLog.triggers.empty());
    EXPECT_TRUE(postLog.collisions.empty() && postLog.triggers.empty());
    EXPECT_TRUE(zoneLog.triggers.empty());
    EXPECT_TRUE(carriedLog.collisions.empty()); // kinematic against static: no solid contact
}

TEST(Contacts, DisabledReceiverGetsNothingAndDestroyedSidesAreLeftOut)
{
    PhysicsTestScene t;
    auto& ground = t.Ground();
    auto& a = t.Ball("A", glm::vec3(0, 0.25f, 0)); // both touch the ground from the start
    auto& b = t.Ball("B", glm::vec3(5, 0.25f, 0));
    auto& logA = PhysicsTestScene::Log(a);
    auto& groundLog = PhysicsTestScene::Log(ground);
    logA.SetEnabled(false);
    t.scene.Destroy(b); // gone at the end of the coming frame, already out of its contacts

    t.Steps(10);
    EXPECT_TRUE(logA.collisions.empty());
    // A's disabled log does not silence the other side, so the ground still hears of A. B touched
    // the ground as well, and a second entry here would be its contact.
    ASSERT_EQ(groundLog.collisions.size(), 1u);
    EXPECT_EQ(groundLog.collisions[0].otherName, "A");
}

} // namespace
