/*
 * Checks which renderers a cull keeps, in what order, and with which mesh and material. Each test
 * fills a scene with boxes, gets the scene's registry, culls it against a view and reads the
 * opaque and transparent lists, which the next cull on the same culler replaces. Static renderers
 * follow rules of their own: their bounds stay as they were until they are marked as moved, and
 * those far from the view are skipped without being tested. The last test is about choosing the
 * main camera and does not cull at all.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SceneCuller.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Engine {
namespace {

// Members are destroyed in reverse order, so the culler, whose results point at renderers, goes
// before the scene that owns them.
class SceneCullerTest : public ::testing::Test {
protected:
    // Without a material the box gets the shared opaque one. The returned reference belongs to the
    // scene and ends with the object.
    MeshRenderer& AddBox(const char* name, glm::vec3 position, std::shared_ptr<Material> material = nullptr)
    {
        SceneObject& o = scene.CreateObject(name);
        o.GetTransform().SetPosition(position);
        return o.AddComponent<MeshRenderer>(box, material ? material : opaque);
    }

    // A portrait view from the origin along +z that reaches from 0.3 to 500. Tests that move or
    // switch a renderer between two culls pass a new frame number for the second.
    SceneCuller::View ViewAlongZ(std::uint64_t frame = 1)
    {
        CameraPose pose;
        SceneCuller::View view;
        view.viewProjection = glm::perspective(glm::radians(60.0f), 0.5625f, 0.3f, 500.0f) * Camera::ViewMatrix(pose);
        view.frame = frame;
        return view;
    }

    Scene scene;
    std::shared_ptr<const Mesh> box = std::make_shared<Mesh>(MeshBuilder::Box());
    std::shared_ptr<Material> opaque = Material::Colored({1, 0, 0, 1});
    SceneCuller culler;
};

TEST_F(SceneCullerTest, OnlyEnabledActiveRenderersInsideTheViewAreDrawn)
{
    AddBox("Ahead", {0, 0, 20});
    AddBox("Behind", {0, 0, -20});
    AddBox("FarAway", {0, 0, 900});
    MeshRenderer& disabled = AddBox("Disabled", {0, 0, 30});
    disabled.SetEnabled(false);
    MeshRenderer& hidden = AddBox("Hidden", {0, 0, 40});
    hidden.Object().SetActive(false);

    culler.Cull(RenderRegistry::Of(scene), ViewAlongZ());
    ASSERT_EQ(culler.Opaque().size(), 1u);
    EXPECT_EQ(culler.Opaque()[0].renderer->Object().Name(), "Ahead");
    // The disabled and the inactive box are not even counted: 3 of the 5 are considered, and the
    // ones behind the eye and at 900, past the far plane, are culled.
    EXPECT_EQ(culler.Considered(), 3);
    EXPECT_EQ(culler.Culled(), 2);

    // The box at z = 40 must come back into the registry when its object is activated again.
    hidden.Object().SetActive(true);
    culler.Cull(RenderRegistry::Of(scene), ViewAlongZ(2));
    EXPECT_EQ(culler.Opaque().size(), 2u);
}

TEST_F(SceneCullerTest, DestroyedRenderersLeaveTheRegistryAtTheEndOfTheFrame)
{
    MeshRenderer& r = AddBox("Doomed", {0, 0, 20});
    scene.Destroy(r.Object());
    // Destroying takes effect at the end of the tick, so the cull has to come after it.
    scene.Tick(1.0f / 60.0f);
    culler.Cull(RenderRegistry::Of(scene), ViewAlongZ());
    EXPECT_TRUE(culler.Opaque().empty());
    EXPECT_EQ(RenderRegistry::Of(scene).MeshRendererCount(), 0u);
}

TEST_F(SceneCullerTest, LayerMaskAndShadowCastersFilter)
{
    MeshRenderer& card = AddBox("CardModel", {0, 0, 20});
    card.Object().SetLayer("PlayerCard");
    MeshRenderer& noShadow = AddBox("Decal", {0, 0, 25});
    noShadow.SetCastShadows(false);

    SceneCuller::View view = ViewAlongZ();
    // All bits but the one of the card's layer, so only the decal is left.
    view.layerMask = Camera::kAllLayers & ~Camera::LayerBit(Layers::Index("PlayerCard"));
    culler.Cull(RenderRegistry::Of(scene), view);
    ASSERT_EQ(culler.Opaque().size(), 1u);
    EXPECT_EQ(culler.Opaque()[0].renderer, &noShadow);

    view.layerMask = Camera::kAllLayers;
    // Now the layer lets both through, and the decal drops out because it casts no shadow.
    view.castersOnly = true;
    culler.Cull(RenderRegistry::Of(scene), view);
    ASSERT_EQ(culler.Opaque().size(), 1u);
    EXPECT_EQ(culler.Opaque()[0].renderer, &card);

    // A caster narrower than a shadow map texel throws no shadow; the eye still sees it.
    MeshRenderer& pebble = AddBox("Pebble", {0, 0, 22});
    pebble.GetTransform().SetLocalScale(glm::vec3(0.05f));
    // The pebble is 0.05 wide, about 0.09 across its diagonal, and falls below 0.5; the card, at
    // least 1 wide, stays.
    view.minCasterDiameter = 0.5f;
    culler.Cull(RenderRegistry::Of(scene), view);
    ASSERT_EQ(culler.Opaque().size(), 1u);
    EXPECT_EQ(culler.Opaque()[0].renderer, &card);
    // The minimum diameter is still set here, which shows that it counts for shadow casters only.
    view.castersOnly = false;
    culler.Cull(RenderRegistry::Of(scene), view);
    EXPECT_EQ(culler.Opaque().size(), 3u);
}

TEST_F(SceneCullerTest, OpaqueComeNearestFirstWhateverTheirMaterial)
{
    // Sorting by material would put Near and Far side by side; the depth test only saves shading
    // when what is in front is drawn first.
    auto grass = Material::Colored({0, 1, 0, 1});
    // Created furthest first, the exact reverse of the expected result, so keeping the order of
    // creation would fail.
    AddBox("Far", {0, 0, 50});
    AddBox("Mid", {0, 0, 30}, grass);
    AddBox("Near", {0, 0, 10});

    culler.Cull(RenderRegistry::Of(scene), ViewAlongZ(1));
    ASSERT_EQ(culler.Opaque().size(), 3u);
    EXPECT_EQ(culler.Opaque()[0].renderer->Object().Name(), "Near");
    EXPECT_EQ(culler.Opaque()[1].renderer->Object().Name(), "Mid");
    EXPECT_EQ(culler.Opaque()[2].renderer->Object().Name(), "Far");
}

TEST_F(SceneCullerTest, TransparentComeFurthestFirstAndStaticBoundsStayUntilMarkedMoved)
{
    // An alpha below 1 is what puts these boxes in the transparent list. They must be blended from
    // back to front, so the order is the opposite of the opaque one.
    auto glass = Material::Colored({1, 1, 1, 0.5f});
    AddBox("Near", {0, 0, 10}, glass);
    AddBox("Far", {0, 0, 50}, glass);
    MeshRenderer& post = AddBox("Post", {0, 0, 30});
    post.SetStatic(true);

    culler.Cull(RenderRegistry::Of(scene), ViewAlongZ(1));
    ASSERT_EQ(culler.Transparent().size(), 2u);
    EXPECT_EQ(culler.Transparent()[0].renderer->Object().Name(), "Far");
    ASSERT_EQ(culler.Opaque().size(), 1u);

    post.GetTransform().SetPosition({0, 0, -30}); // behind the camera now, but static
    culler.Cull(RenderRegistry::Of(scene), ViewAlongZ(2));
    EXPECT_EQ(culler.Opaque().size(), 1u);
    // From here the new position counts, and the next cull finds the post behind the eye.
    post.MarkMoved();
    culler.Cull(RenderRegistry::Of(scene), ViewAlongZ(3));
    EXPECT_TRUE(culler.Opaque().empty());
}

TEST_F(SceneCullerTest, StaticRenderersFarFromTheViewAreNotEvenLookedAt)
{
    std::vector<MeshRenderer*> boxes;
    for (int i = 0; i < 400; ++i) {
        // Box i stands at z = 50 i - 1000: box 20 at 0, box 30 at 500 and box 399 at 18950. The
        // row runs far past both ends of the view, so most boxes can be skipped.
        MeshRenderer& r = AddBox("Prop", {0, 0, static_cast<float>(i) * 50.0f - 1000.0f});
        r.SetStatic(true);
        boxes.push_back(&r);
    }
    SceneObject& pitch = scene.CreateObject("Huge pitch");
    // The pitch and the outfield are centred near the eye but far larger than the gaps between the
    // boxes. They must be found from any part of the grid they cover, and be drawn once each.
    pitch.AddComponent<MeshRenderer>(std::make_shared<Mesh>(MeshBuilder::Plane(100, 5000)), opaque).SetStatic(true);
    SceneObject& outfield = scene.CreateObject("Endless outfield"); // bigger than the coarsest cell
    outfield.GetTransform().SetPosition({0, -1, 0});
    outfield.AddComponent<MeshRenderer>(std::make_shared<Mesh>(MeshBuilder::Plane(20000, 20000)), opaque)
        .SetStatic(true);

    culler.Cull(RenderRegistry::Of(scene), ViewAlongZ(1)); // far plane 500: z in [0, 500] is seen
    const auto visible = culler.Opaque().size();
    EXPECT_EQ(visible, 11u + 2u) << "boxes at z = 0, 50, ..., 500 (crossing the far plane), pitch and outfield";
    EXPECT_LT(culler.Considered(), 40) << "only the cells around the view";

    // Leaving and coming back keeps the grid right.
    boxes[20]->Object().SetActive(false); // the box at z = 0
    // This box is far outside the view, so switching it off changes the registry's count but not
    // what is seen; only box 20 accounts for the one that drops out.
    boxes[399]->Object().SetActive(false);
    culler.Cull(RenderRegistry::Of(scene), ViewAlongZ(2));
    EXPECT_EQ(culler.Opaque().size(), visible - 1);
    boxes[20]->Object().SetActive(true);
    culler.Cull(RenderRegistry::Of(scene), ViewAlongZ(3));
    EXPECT_EQ(culler.Opaque().size(), visible);
    // 400 boxes and 2 planes make 402, less the one that is switched off.
    EXPECT_EQ(RenderRegistry::Of(scene).MeshRendererCount(), 401u) << "the last box is still inactive";

    // The renderer has to leave the grid and join those tested each frame. Left in both it would
    // be drawn twice, in neither it would vanish; the unchanged count rules out both.
    boxes[25]->SetStatic(false); // z = 250, now tested every frame
    culler.Cull(RenderRegistry::Of(scene), ViewAlongZ(4));
    EXPECT_EQ(culler.Opaque().size(), visible);
}

// A prop with levels of detail stays drawn at every distance nearer than its last level, with the
// mesh and material of the level that distance falls in (measured to the nearest point of its
// bounds), and is gone past it; a shadow view picks the levels the camera sees.
TEST_F(SceneCullerTest, LevelsOfDetailFollowTheDistanceToTheNearestPointOfTheBounds)
{
    auto simple = std::make_shared<const Mesh>(MeshBuilder::Box({1, 1, 1}));
    auto flat = Material::Colored({0, 1, 0, 1}, ShadingModel::Unlit);
    MeshRenderer& prop = AddBox("Prop", {0, 0, 0});
    prop.SetStatic(true);
    // Up to 100 the prop keeps its own mesh and material, from 100 to 400 it uses the simple ones,
    // and past 400 the level without a mesh draws nothing. The levels are handed over furthest
    // first.
    prop.SetDetailLevels(DetailLevels({{400.0f, nullptr, nullptr, false}, {100.0f, simple, flat, true}}));
    const float radius = box->Sphere().radius;
    struct Case {
        float nearest; // from the eye to the nearest point of the prop's bounds
        const Mesh* mesh;
        const Material* material;
    };
    const Case cases[] = {{1.0f, box.get(), opaque.get()},
                          {99.0f, box.get(), opaque.get()},
                          {100.5f, simple.get(), flat.get()},
                          {399.0f, simple.get(), flat.get()},
                          {401.0f, nullptr, nullptr}};
    std::uint64_t frame = 1;
    for (const Case& c : cases) {
        // Adding the radius puts the near side of the bounding sphere, not the centre, at the
        // wanted distance.
        prop.GetTransform().SetPosition({0, 0, c.nearest + radius});
        // The prop is static, so without this the cull would go on using the bounds of the case
        // before.
        prop.MarkMoved();
        culler.Cull(RenderRegistry::Of(scene), ViewAlongZ(frame++));
        // 401 is well inside the far plane at 500, so it is the level and not the frustum that
        // removes the prop.
        if (!c.mesh) {
            EXPECT_TRUE(culler.Opaque().empty()) << c.nearest;
            continue;
        }
        ASSERT_EQ(culler.Opaque().size(), 1u) << c.nearest;
        EXPECT_EQ(culler.Opaque()[0].mesh, c.mesh) << c.nearest;
        EXPECT_EQ(culler.Opaque()[0].material, c.material) << c.nearest;
    }

    // A shadow view centred right on the prop still measures from the camera, 200 units away:
    // the simpler level, which casts; past the hidden level nothing casts.
    prop.GetTransform().SetPosition({0, 0, 200});
    prop.MarkMoved();
    SceneCuller::View shadow = ViewAlongZ(frame++);
    shadow.castersOnly = true;
    shadow.eye = {0, 0, 200};
    // The prop is 200 from here, which falls between 100 and 400. Measured from the shadow view's
    // own eye the distance would be 0 and the full mesh would be picked.
    shadow.detailEye = glm::vec3(0.0f);
    culler.Cull(RenderRegistry::Of(scene), shadow);
    ASSERT_EQ(culler.Opaque().size(), 1u);
    EXPECT_EQ(culler.Opaque()[0].mesh, simple.get());
    // Now the prop is 500 away and past the last level, though the shadow view itself has not
    // moved.
    shadow.detailEye = glm::vec3(0, 0, -300);
    shadow.frame = frame++;
    culler.Cull(RenderRegistry::Of(scene), shadow);
    EXPECT_TRUE(culler.Opaque().empty());
}

TEST_F(SceneCullerTest, MainCameraPrefersTheTaggedScreenCamera)
{
    EXPECT_EQ(Camera::Main(scene), nullptr);
    Camera& a = scene.CreateObject("A").AddComponent<Camera>();
    // Neither camera has the tag yet, so the depth decides, and -1 puts this one first.
    a.SetDepth(-1);
    Camera& b = scene.CreateObject("B").AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(scene), &a);
    b.Object().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(scene), &b);
    // A camera that draws into a texture is no longer a screen camera, so its tag stops counting
    // and the choice falls back to the other one.
    b.SetTargetTexture(std::make_shared<RenderTexture>(64, 64));
    EXPECT_EQ(Camera::Main(scene), &a);
}

} // namespace
} // namespace Engine
