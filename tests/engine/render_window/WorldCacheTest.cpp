/*
 * Checks that reusing the drawn still part of a scene gives the same picture, byte for byte, as
 * drawing everything again. The tests step frames and read from the renderer's statistics whether
 * the last frame was drawn over a kept world, then compare it with a frame drawn with keeping
 * switched off. From a fresh start it takes three frames to reach reuse: one draws, the next
 * keeps, the third draws over what was kept. Tests that need a kept world therefore step three
 * frames before they change anything.
 */
#include <functional>
#include <memory>
#include <string>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ScreenCapture.h"
#include "WindowFixture.h"

namespace Engine {
namespace {

// A still stadium of static renderers under a low sun, and a box that moves across the grass with
// its shadow: the screen keeps the still part and draws the box over it.
class WorldCacheTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // A skip in the base SetUp does not stop this one, and without a display there is no scene
        // to fill.
        if (IsSkipped()) return;
        Environment& env = scene->CreateObject("Environment").AddComponent<Environment>();
        environment = &env;
        SceneObject& sunObject = scene->CreateObject("Sun");
        sunObject.GetTransform().SetLocalEulerAngles({40, 30, 0});
        sun = &sunObject.AddComponent<Light>();
        sun->SetShadowStrength(0.7f);
        SceneObject& eye = scene->CreateObject("Main Camera");
        eye.SetTag("MainCamera");
        eye.GetTransform().SetPosition({0, 5, -12});
        eye.GetTransform().SetLocalEulerAngles({15, 0, 0});
        camera = &eye.AddComponent<Camera>();
        grass = &AddStatic("Grass", MeshBuilder::Plane(200, 200, 4, 4), {0.2f, 0.7f, 0.2f, 1}, {0, 0, 0});
        AddStatic("Stand", MeshBuilder::Box({30, 6, 2}), {0.6f, 0.6f, 0.7f, 1}, {0, 3, 25});
        pillar = &AddStatic("Pillar", MeshBuilder::Box({1, 4, 1}), {0.9f, 0.8f, 0.2f, 1}, {-5, 2, 6});
        SceneObject& moving = scene->CreateObject("Ball");
        moving.GetTransform().SetPosition({-3, 1, 2});
        // The ball is not marked static, so it stays out of the kept part and may move without
        // redrawing it.
        ball = &moving.AddComponent<MeshRenderer>(std::make_shared<Mesh>(MeshBuilder::Box({1.2f, 1.2f, 1.2f})),
                                                  Material::Colored({0.9f, 0.2f, 0.1f, 1}));
    }

    MeshRenderer& AddStatic(const char* name, Mesh mesh, glm::vec4 color, glm::vec3 position)
    {
        SceneObject& o = scene->CreateObject(name);
        o.GetTransform().SetPosition(position);
        auto& r = o.AddComponent<MeshRenderer>(std::make_shared<Mesh>(std::move(mesh)), Material::Colored(color));
        r.SetStatic(true);
        return r;
    }

    Image Shot() { return ScreenCapture::CaptureNow(*scene, ScreenCapture::FullScreen(*scene)); }
    // Zero means the last frame drew its still part afresh; one means the single camera's view was
    // drawn over the kept world.
    int KeptViews() const { return renderer->Stats().viewsOverKeptWorld; }

    // The frame just drawn against the same scene drawn whole, every renderer from scratch.
    void ExpectSameAsDrawnWhole(const std::string& what)
    {
        const Image kept = Shot();
        // The switch is off for one frame only. The moving ball test expects reuse in the very
        // next frame after this, so the kept world has to outlive that frame.
        renderer->Quality().keepStillWorld = false;
        Frame();
        const Image whole = Shot();
        renderer->Quality().keepStillWorld = true;
        // The sizes are checked first because the loop below indexes both images by the length of
        // the first.
        ASSERT_EQ(kept.Width(), whole.Width()) << what;
        ASSERT_EQ(kept.Height(), whole.Height()) << what;
        int differing = 0;
        // Each unequal byte adds one. There is no tolerance: a single colour channel off by one
        // step fails the test.
        for (std::size_t i = 0; i < kept.Bytes().size(); ++i) differing += kept.Bytes()[i] != whole.Bytes()[i];
        EXPECT_EQ(differing, 0) << what << ": the kept picture differs from the one drawn whole";
    }

    // The scene owns what these point to. They are set in SetUp and end with the scene in
    // TearDown.
    Environment* environment = nullptr;
    Light* sun = nullptr;
    Camera* camera = nullptr;
    MeshRenderer* grass = nullptr;
    MeshRenderer* pillar = nullptr;
    MeshRenderer* ball = nullptr;
};

TEST_F(WorldCacheTest, TheMovingPartAndItsShadowAreDrawnOverTheKeptWorldAsIfAllWereDrawnWhole)
{
    Frame();
    EXPECT_EQ(KeptViews(), 0) << "the first frame draws everything";
    Frame();
    EXPECT_EQ(KeptViews(), 0) << "the second, the key unchanged, keeps the still part";
    Frame();
    EXPECT_EQ(KeptViews(), 1);
    ExpectSameAsDrawnWhole("the ball where it was kept");

    // Far from where it was when the world was kept: its old shadow must be gone from the grass.
    for (float x : {-1.0f, 2.0f, 4.5f}) {
        // Only a renderer outside the still part moves, so reuse must go on, while the ball's
        // shadow has to be drawn at the new place and be missing from the old one.
        ball->Object().GetTransform().SetPosition({x, 1.5f, 3});
        Frame();
        EXPECT_EQ(KeptViews(), 1) << "a moving renderer leaves the kept world alone";
        ExpectSameAsDrawnWhole("the ball moved to x " + std::to_string(x));
    }
    // Hiding the ball is the last case: nothing is left to draw over the kept world, and no trace
    // of the ball or its shadow may remain in it.
    ball->Object().SetActive(false);
    Frame();
    EXPECT_EQ(KeptViews(), 1);
    ExpectSameAsDrawnWhole("the ball gone");
}

TEST_F(WorldCacheTest, AnyChangeToTheStillPartDrawsItAgain)
{
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes are applied in this order to one scene and are not undone, so later entries
    // build on earlier ones: the pillar can only be shown again because the entry before hid it,
    // and the shadow filter is changed while shadows are still on.
    const Change changes[] = {
        {"the camera moves",
         [&] {
             camera->Object().GetTransform().SetPosition({0.2f, 5, -12});
         }},
        {"the camera turns",
         [&] {
             camera->Object().GetTransform().SetLocalEulerAngles({16, 0, 0});
         }},
        {"the field of view widens", [&] { camera->SetFieldOfView(64.0f); }},
        {"a static material's colour",
         [&] {
             grass->GetMaterial()->baseColor = {0.3f, 0.6f, 0.2f, 1};
         }},
        {"a static renderer's material",
         [&] {
             pillar->SetMaterial(Material::Colored({0.1f, 0.3f, 0.9f, 1}));
         }},
        {"a static renderer moved on purpose",
         [&] {
             pillar->Object().GetTransform().SetPosition({-6, 2, 6});
             // The move of a static renderer is announced by this call; the other entries change
             // their values without one.
             pillar->MarkMoved();
         }},
        {"a static renderer hidden", [&] { pillar->Object().SetActive(false); }},
        {"a static renderer shown", [&] { pillar->Object().SetActive(true); }},
        {"the sun turns",
         [&] {
             sun->Object().GetTransform().SetLocalEulerAngles({45, 30, 0});
         }},
        {"the sun dims", [&] { sun->SetIntensity(0.8f); }},
        {"the fog",
         [&] {
             environment->settings.fogColor = {0.9f, 0.8f, 0.8f};
         }},
        {"the shadows' quality", [&] { renderer->Quality().shadowFilterTaps = 1; }},
        {"the shadows off", [&] { renderer->Quality().shadows = false; }},
    };
    for (const Change& change : changes) {
        // Three frames bring the scene back to reuse after the previous change. Without them a
        // count of zero after the next change would prove nothing.
        Frame();
        Frame();
        Frame();
        ASSERT_EQ(KeptViews(), 1) << "still before " << change.what;
        change.apply();
        Frame();
        EXPECT_EQ(KeptViews(), 0) << change.what << " draws the still part again";
        ExpectSameAsDrawnWhole(change.what);
    }
}

TEST_F(WorldCacheTest, AResizedWindowDrawsTheStillPartAgainAtItsNewSize)
{
    Frame();
    Frame();
    Frame();
    ASSERT_EQ(KeptViews(), 1);
    SDL_SetWindowSize(static_cast<SDL_Window*>(window->NativeWindow()), 960, 540);
    // The display may take some frames to apply the new size, so up to ten are stepped, and a
    // window that keeps its old size skips the test.
    for (int i = 0; i < 10 && window->DrawableSize() != glm::ivec2(960, 540); ++i) Frame();
    if (window->DrawableSize() != glm::ivec2(960, 540)) GTEST_SKIP() << "the display did not resize the window";
    // The new size needs its own round of drawing, keeping and reusing.
    Frame();
    Frame();
    Frame();
    ASSERT_EQ(KeptViews(), 1) << "kept again once the new size holds";
    ExpectSameAsDrawnWhole("landscape");
}

TEST_F(WorldCacheTest, ACameraThatMovesEveryFrameDrawsItsViewWhole)
{
    for (int i = 0; i < 6; ++i) {
        // The first position equals the one from SetUp; after that the camera shifts 0.05 a frame,
        // so no two frames share a view and there is nothing to reuse.
        camera->Object().GetTransform().SetPosition({0.05f * static_cast<float>(i), 5, -12});
        Frame();
        EXPECT_EQ(KeptViews(), 0) << "frame " << i;
    }
    ExpectSameAsDrawnWhole("after the camera moved");
}

} // namespace
} // namespace Engine
