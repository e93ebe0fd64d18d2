/*
 * Checks that once its buffers have grown, a frame of ticking, particles and culling makes no heap
 * allocation. The scene mixes static and moving props with a particle system, and the same frame
 * function serves for both the warm-up and the counted stretch.
 */
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/SceneCuller.h"
#include "tests/support/AllocationCounter.h"

namespace Engine {
namespace {

TEST(RenderAllocationTest, SteadyFramesOfCullingAndParticlesAllocateNothing)
{
    Scene scene;
    NullRenderer::Install(scene);
    auto box = std::make_shared<Mesh>(MeshBuilder::Box());
    auto material = Material::Colored({1, 1, 1, 1});
    for (int i = 0; i < 300; ++i) {
        SceneObject& o = scene.CreateObject("Prop");
        o.GetTransform().SetPosition({static_cast<float>(i % 7) * 3.0f, 0.0f, static_cast<float>(i) * 4.0f});
        // Every third prop is left non-static, giving 200 static and 100 non-static ones.
        o.AddComponent<MeshRenderer>(box, material).SetStatic(i % 3 != 0);
    }
    ParticleSettings sparks;
    sparks.duration = 0.5f;
    sparks.rate = 200.0f;
    sparks.bursts = {{0.1f, 50}};
    sparks.lifetime = {0.2f, 0.6f};
    sparks.colorOverLifetime = {{0.0f, {1, 1, 1, 1}}, {1.0f, {1, 0, 0, 0}}};
    scene.CreateObject("Sparks").AddComponent<ParticleSystem>(sparks);

    SceneCuller culler;
    SceneCuller::View view;
    view.viewProjection =
        glm::perspective(glm::radians(60.0f), 0.5625f, 0.3f, 600.0f) * Camera::ViewMatrix(CameraPose{});
    auto frame = [&](std::uint64_t n) {
        scene.Tick(1.0f / 60.0f);
        view.frame = n;
        culler.Cull(RenderRegistry::Of(scene), view);
    };
    // At 60 ticks a second this is two seconds, well past the 0.5 s duration and the longest
    // lifetime of 0.6 s.
    for (std::uint64_t n = 1; n <= 120; ++n) frame(n); // lists and pools reach their size
    TestSupport::Allocations::StartCounting();
    for (std::uint64_t n = 121; n <= 240; ++n) frame(n);
    EXPECT_EQ(TestSupport::Allocations::StopCounting(), 0);
    // Guards against an empty success: a culler that found nothing to draw would allocate nothing
    // either.
    EXPECT_GT(culler.Opaque().size(), 10u);
}

} // namespace
} // namespace Engine
