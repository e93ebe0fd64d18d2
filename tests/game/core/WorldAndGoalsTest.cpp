#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "game/core/Goal.h"
#include "game/core/GoalsHolder.h"
#include "tests/support/KickFixture.h"

namespace {

using Code::Game::Goal;
using Code::Game::GoalsHolder;
using KickTests::KickFixture;

Engine::ParticleSettings Sparkles()
{
    Engine::ParticleSettings s;
    s.rate = 50.0f;
    s.looping = true;
    s.playOnAwake = true;
    return s;
}

// A goal (trigger on "Goal" with its particles) at `at` under `holder`.
Goal& AddGoal(Engine::Scene& scene, Engine::SceneObject& holder, glm::vec3 at, const std::string& name)
{
    Engine::SceneObject& object = scene.CreateObject(name, &holder);
    object.SetLayer("Goal");
    object.GetTransform().SetPosition(at);
    object.AddComponent<Engine::BoxCollider>(glm::vec3(4.0f, 2.0f, 1.0f)).SetIsTrigger(true);
    Goal& goal = object.AddComponent<Goal>();
    Engine::SceneObject& sparkle = scene.CreateObject("Sparkles", &object);
    goal.particles = &sparkle.AddComponent<Engine::ParticleSystem>(Sparkles());
    return goal;
}

std::vector<Goal*> Special(const std::vector<Goal*>& goals)
{
    std::vector<Goal*> out;
    for (Goal* g : goals)
        if (g->HasSpecialCurrecny()) out.push_back(g);
    return out;
}

// Colliders near a search centre: `goalCount` goals and `otherCount` plain boxes, all inside the
// sphere of radius 80 around centre + (0, 0, 100).
struct Field {
    std::vector<Goal*> goals;
    GoalsHolder* holder = nullptr;
};

Field AddColliders(Engine::Scene& scene, glm::vec3 sphereCentre, int goalCount, int otherCount,
                   const std::string& prefix)
{
    Field field;
    Engine::SceneObject& holderObject = scene.CreateObject(prefix + "Holder");
    field.holder = &holderObject.AddComponent<GoalsHolder>();
    for (int i = 0; i < goalCount; ++i)
        field.goals.push_back(&AddGoal(scene, holderObject, sphereCentre + glm::vec3(-30.0f + 12.0f * i, 0.0f, 10.0f),
                                       prefix + "Goal" + std::to_string(i)));
    for (int i = 0; i < otherCount; ++i) {
        Engine::SceneObject& box = scene.CreateObject(prefix + "Box" + std::to_string(i));
        box.GetTransform().SetPosition(sphereCentre + glm::vec3(-30.0f + 12.0f * i, 0.0f, -20.0f));
        box.AddComponent<Engine::BoxCollider>(glm::vec3(1.0f));
    }
    return field;
}

TEST(Goals, TenCollidersFiveGoalsGiveExactlyThreeSpecialAndAnEmptyList)
{
    for (std::uint64_t round = 0; round < 5; ++round) {
        KickFixture f;
        Field near;
        Field later;
        f.extraBuild = [&](Engine::Scene& s) {
            near = AddColliders(s, {0.0f, 500.0f, 100.0f}, 5, 5, "A");   // centre (0, 500, 0)
            later = AddColliders(s, {0.0f, 1000.0f, 100.0f}, 0, 4, "B"); // centre (0, 1000, 0)
        };
        auto& game = f.Build();
        f.Tick();
        for (int i = 0; i < static_cast<int>(round); ++i) f.Scene().GetRandom().Range(0, 10);
        game.SetGoalsNearEndPoint({0.0f, 500.0f, 0.0f});
        EXPECT_EQ(Special(near.goals).size(), 3u);
        for (Goal* g : Special(near.goals)) EXPECT_TRUE(KickTests::Ref(g->particles.Get()).IsPlaying());

        // The working list was emptied: a later search that finds no goal marks nothing new.
        near.holder->DisableAllGoals();
        game.SetGoalsNearEndPoint({0.0f, 1000.0f, 0.0f});
        EXPECT_TRUE(Special(near.goals).empty());
    }
}

TEST(Goals, ThreeCollidersMarkNothingAndTheGoalsWaitForTheNextSearch)
{
    KickFixture f;
    Field near;
    Field later;
    f.extraBuild = [&](Engine::Scene& s) {
        near = AddColliders(s, {0.0f, 500.0f, 100.0f}, 2, 1, "A");
        later = AddColliders(s, {0.0f, 1000.0f, 100.0f}, 0, 4, "B");
    };
    auto& game = f.Build();
    f.Tick();
    game.SetGoalsNearEndPoint({0.0f, 500.0f, 0.0f});
    EXPECT_TRUE(Special(near.goals).empty());
    // Four colliders and no goal of their own: the two goals kept from before are drawn, which
    // is fewer than three, so both become special.
    game.SetGoalsNearEndPoint({0.0f, 1000.0f, 0.0f});
    EXPECT_EQ(Special(near.goals).size(), 2u);
}

TEST(Goals, ATapMakesEveryGoalOfEveryHolderNormalWithoutParticles)
{
    KickFixture f;
    Field a;
    Field b;
    f.extraBuild = [&](Engine::Scene& s) {
        a = AddColliders(s, {0.0f, 500.0f, 100.0f}, 5, 5, "A");
        b = AddColliders(s, {0.0f, 1000.0f, 100.0f}, 4, 0, "B");
    };
    auto& game = f.Build();
    f.Tick(); // holders register on their first frame
    ASSERT_EQ(game.GoalsHolders.size(), 2u);
    EXPECT_EQ(KickTests::Ref(game.GoalsHolders[0].Get()).goals.size(), 5u);
    for (Goal* g : a.goals) EXPECT_FALSE(KickTests::Ref(g->particles.Get()).IsPlaying()); // stopped at start

    game.SetGoalsNearEndPoint({0.0f, 500.0f, 0.0f});
    game.SetGoalsNearEndPoint({0.0f, 1000.0f, 0.0f});
    f.Run(0.5);
    ASSERT_FALSE(Special(a.goals).empty());
    f.tap->PerformTap();
    for (const Field* field : {&a, &b})
        for (Goal* g : field->goals) {
            EXPECT_FALSE(g->HasSpecialCurrecny());
            EXPECT_FALSE(KickTests::Ref(g->particles.Get()).IsPlaying());
            EXPECT_EQ(KickTests::Ref(g->particles.Get()).ParticleCount(), 0);
        }
}

TEST(Goals, AGoalMadeSpecialBeforeItsFirstFrameKeepsItsParticles)
{
    KickFixture f;
    Field a;
    f.extraBuild = [&](Engine::Scene& s) { a = AddColliders(s, {0.0f, 500.0f, 100.0f}, 5, 5, "A"); };
    auto& game = f.Build();
    game.SetGoalsNearEndPoint({0.0f, 500.0f, 0.0f}); // before any frame
    f.Tick(10);
    for (Goal* g : Special(a.goals)) {
        EXPECT_TRUE(KickTests::Ref(g->particles.Get()).IsPlaying());
        EXPECT_GT(KickTests::Ref(g->particles.Get()).ParticleCount(), 0);
    }
}

// A segment template of `length` along z: ground on "Ground", a goals holder with a goal, and
// (unless told otherwise) a "SpawnPoint" child at its far end.
Engine::ObjectTemplate Segment(float length, bool withSpawnPoint = true)
{
    return Engine::ObjectTemplate("Segment",
                                  [=](Engine::Scene& s, Engine::SceneObject* parent) -> Engine::SceneObject& {
                                      Engine::SceneObject& root = s.CreateObject("Segment", parent);
                                      Engine::SceneObject& holder = s.CreateObject("Goals", &root);
                                      holder.AddComponent<GoalsHolder>();
                                      AddGoal(s, holder, {0.0f, 1.0f, length * 0.5f}, "Goal");
                                      holder.Child(0).GetTransform().SetLocalPosition({0.0f, 1.0f, length * 0.5f});
                                      if (withSpawnPoint) {
                                          Engine::SceneObject& spawn = s.CreateObject("SpawnPoint", &root);
                                          spawn.SetTag("SpawnPoint");
                                          spawn.GetTransform().SetLocalPosition({0.0f, 0.0f, length});
                                      }
                                      return root;
                                  });
}

struct Stream {
    KickFixture f;
    Engine::SceneObject* holder = nullptr;

    void Build(float firstSpawnZ, float length, bool withSpawnPoint = true)
    {
        f.extraBuild = [&, firstSpawnZ](Engine::Scene& s) {
            holder = &s.CreateObject("WorldHolder");
            Engine::SceneObject& spawn = s.CreateObject("WorldSegmentSpawnPoint");
            spawn.SetTag("SpawnPoint");
            spawn.GetTransform().SetPosition({0.0f, 0.0f, firstSpawnZ});
            f.controller->WorldHolder = holder;
            f.controller->WorldSegmentSpawnPoint = &spawn;
        };
        f.Build();
        f.controller->World = Segment(length, withSpawnPoint);
    }
    std::size_t Segments() const { return holder->ChildCount(); }
    float SpawnZ() const
    {
        Engine::SceneObject* spawn = f.controller->WorldSegmentSpawnPoint.Get();
        return spawn ? spawn->GetTransform().Position().z : -1.0f;
    }
};

TEST(WorldStreaming, AddsASegmentAt750UnitsAndNotAt751)
{
    Stream far;
    far.Build(751.0f, 200.0f);
    far.f.Tick(5);
    EXPECT_EQ(far.Segments(), 0u);

    Stream near;
    near.Build(750.0f, 200.0f);
    near.f.Tick();
    ASSERT_EQ(near.Segments(), 1u);
    EXPECT_FLOAT_EQ(near.holder->Child(0).GetTransform().Position().z, 750.0f);
    EXPECT_FLOAT_EQ(near.SpawnZ(), 950.0f);
    Engine::SceneObject& spawn = KickTests::Ref(near.f.controller->WorldSegmentSpawnPoint.Get());
    EXPECT_EQ(spawn.Parent(), &near.holder->Child(0));
    near.f.Tick();
    EXPECT_EQ(near.Segments(), 1u);
    EXPECT_EQ(near.f.Scene().FindObject("WorldSegmentSpawnPoint"), nullptr); // the old spawn point is gone
}

TEST(WorldStreaming, CatchesUpOneSegmentPerFrame)
{
    Stream s;
    s.Build(0.0f, 100.0f);
    for (std::size_t frame = 1; frame <= 8; ++frame) {
        s.f.Tick();
        EXPECT_EQ(s.Segments(), frame);
    }
    EXPECT_FLOAT_EQ(s.SpawnZ(), 800.0f); // 800 units ahead of the ball: more than 750
    s.f.Tick(5);
    EXPECT_EQ(s.Segments(), 8u);
    // The new segments' holders have registered.
    EXPECT_EQ(s.f.controller->GoalsHolders.size(), 8u);
}

TEST(WorldStreaming, FollowsTheBallAndStopsAtASegmentWithoutSpawnPoint)
{
    Stream s;
    s.Build(0.0f, 400.0f);
    s.f.Tick(5);
    EXPECT_EQ(s.Segments(), 2u); // spawn points at 0, 400, then 800 > 750
    s.f.ball->GetTransform().SetPosition({0.0f, 0.3f, 60.0f});
    s.f.Tick();
    EXPECT_EQ(s.Segments(), 3u);

    Stream last;
    last.Build(0.0f, 100.0f, false);
    last.f.Tick(5);
    EXPECT_EQ(last.Segments(), 1u);
    EXPECT_EQ(last.f.controller->WorldSegmentSpawnPoint.Get(), nullptr);
}

// Walks the ball down the field `step` units a frame up to `toZ`.
void WalkBall(Stream& s, float toZ, float step = 50.0f)
{
    for (float z = s.f.ball->GetTransform().Position().z + step; z <= toZ; z += step) {
        s.f.ball->GetTransform().SetPosition({0.0f, 0.3f, z});
        s.f.Tick();
    }
}

std::vector<float> LiveSegmentStarts(const Stream& s)
{
    std::vector<float> starts;
    for (std::size_t i = 0; i < s.holder->ChildCount(); ++i)
        starts.push_back(s.holder->Child(i).GetTransform().Position().z);
    std::sort(starts.begin(), starts.end());
    return starts;
}

TEST(WorldStreaming, SegmentsFarBehindTheBallAreReleasedAndTheFieldAheadStaysWhole)
{
    Stream s;
    s.Build(0.0f, 100.0f);
    WalkBall(s, 5000.0f);
    s.f.Tick(2);
    // Standing: from the first whose far end is at most 400 behind, to the last before the spawn
    // point, which stays more than 750 ahead.
    const std::vector<float> starts = LiveSegmentStarts(s);
    ASSERT_FALSE(starts.empty());
    EXPECT_FLOAT_EQ(starts.front() + 100.0f, 4600.0f);
    EXPECT_GT(s.SpawnZ(), 5750.0f);
    EXPECT_FLOAT_EQ(starts.back() + 100.0f, s.SpawnZ());
    for (std::size_t i = 1; i < starts.size(); ++i) EXPECT_FLOAT_EQ(starts[i] - starts[i - 1], 100.0f);
    EXPECT_EQ(s.f.controller->LiveStreamedSegments(), starts.size());
    // The released segments' goals holders are gone from the list the tap clears.
    EXPECT_EQ(s.f.controller->GoalsHolders.size(), starts.size());
    for (const auto& holder : s.f.controller->GoalsHolders) EXPECT_TRUE(holder.IsAlive());
}

TEST(WorldStreaming, ABallBackAtTheStartFindsItsSegmentsRebuiltInPlace)
{
    Stream s;
    s.Build(0.0f, 100.0f);
    s.f.Tick(2);
    const std::vector<float> atStart = LiveSegmentStarts(s);
    WalkBall(s, 3000.0f);
    const float spawnZ = s.SpawnZ();
    ASSERT_LT(LiveSegmentStarts(s).front(), 3000.0f);
    ASSERT_GT(LiveSegmentStarts(s).front(), 2000.0f);

    s.f.ball->GetTransform().SetPosition({0.0f, 0.3f, 0.0f}); // the next kick
    s.f.Tick();
    const std::vector<float> after = LiveSegmentStarts(s);
    for (float z : atStart)
        EXPECT_TRUE(std::find(after.begin(), after.end(), z) != after.end()) << "no segment at " << z;
    EXPECT_FLOAT_EQ(s.SpawnZ(), spawnZ); // the field goes on from where it ended
    // A rebuilt segment brings no second spawn point.
    s.f.Tick();
    int spawnPoints = 0;
    for (std::size_t i = 0; i < s.holder->ChildCount(); ++i)
        for (std::size_t c = 0; c < s.holder->Child(i).ChildCount(); ++c)
            if (s.holder->Child(i).Child(c).CompareTag("SpawnPoint")) ++spawnPoints;
    EXPECT_EQ(spawnPoints, 1);
    // The far stretch of the last kick is released again once the new kick has left it behind.
    WalkBall(s, 3000.0f);
    s.f.Tick(2);
    EXPECT_GT(LiveSegmentStarts(s).front(), 2000.0f);
}

} // namespace
