// Physics step and query costs as the field grows: the step must stay nearly flat in the number
// of static colliders, since segments are only ever added.
#include <benchmark/benchmark.h>

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace {

constexpr float kSpacing = 10.0f;
constexpr int kLanes = 10;

// A ground slab, `statics` boxes (every fourth a trigger) on a grid of 10 lanes along the field,
// and one ball rolling over the first rows.
struct Field {
    explicit Field(int statics) : world(scene.AddSystem<Engine::PhysicsWorld>(scene))
    {
        auto& ground = scene.CreateObject("Ground");
        ground.GetTransform().SetPosition(glm::vec3(0, -0.5f, 0));
        ground.AddComponent<Engine::BoxCollider>(glm::vec3(400, 1, 400));
        for (int i = 0; i < statics; ++i) {
            auto& o = scene.CreateObject("Static");
            const float x = (static_cast<float>(i % kLanes) - kLanes / 2) * kSpacing;
            const float z = static_cast<float>(i / kLanes) * kSpacing + 5.0f;
            o.GetTransform().SetPosition(glm::vec3(x, 1, z));
            o.AddComponent<Engine::BoxCollider>(glm::vec3(2, 2, 2)).SetIsTrigger(i % 4 == 0);
        }
        ball = &scene.CreateObject("Ball");
        body = &ball->AddComponent<Engine::RigidBody>();
        ball->AddComponent<Engine::SphereCollider>(0.25f);
        body->SetContinuousCollision(true);
        Restart();
        world.FixedStep(0.02f);
    }

    void Restart()
    {
        ball->GetTransform().SetPosition(glm::vec3(2.5f, 0.25f, 0));
        body->SetVelocity(glm::vec3(0, 0, 12));
    }

    Engine::Scene scene;
    Engine::PhysicsWorld& world;
    Engine::SceneObject* ball = nullptr;
    Engine::RigidBody* body = nullptr;
};

void BM_PhysicsStep(benchmark::State& state)
{
    Field field(static_cast<int>(state.range(0)));
    int steps = 0;
    for (auto _ : state) {
        field.world.FixedStep(0.02f);
        if (++steps % 200 == 0) field.Restart(); // keep it rolling through the first rows
    }
    state.counters["statics"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_PhysicsStep)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The goals search of a kick: a sphere of radius 80 somewhere along the field.
void BM_OverlapSphere(benchmark::State& state)
{
    Field field(static_cast<int>(state.range(0)));
    std::vector<Engine::Collider*> found;
    for (auto _ : state) {
        field.world.OverlapSphere(glm::vec3(0, 0, 100), 80.0f, found);
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["found"] = static_cast<double>(found.size());
}
BENCHMARK(BM_OverlapSphere)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Placing one more segment (20 colliders) on a field that already holds N.
void BM_AddSegment(benchmark::State& state)
{
    Field field(static_cast<int>(state.range(0)));
    float z = 200000.0f;
    for (auto _ : state) {
        auto& segment = field.scene.CreateObject("Segment");
        segment.GetTransform().SetPosition(glm::vec3(0, 0, z));
        for (int i = 0; i < 20; ++i) {
            auto& o = field.scene.CreateObject("Piece", &segment);
            o.GetTransform().SetLocalPosition(glm::vec3(static_cast<float>(i), 1, 0));
            o.AddComponent<Engine::BoxCollider>(glm::vec3(1));
        }
        field.world.FixedStep(0.02f);
        z += 100.0f;
    }
}
BENCHMARK(BM_AddSegment)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Iterations(200);

} // namespace
BENCHMARK_MAIN();
