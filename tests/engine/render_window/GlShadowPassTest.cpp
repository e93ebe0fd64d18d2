#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ScreenCapture.h"
#include "WindowFixture.h"

namespace Engine {
namespace {

class GlShadowPassTest : public WindowFixture {};

// Pixels where `a` is darker than `b` by more than a few steps in green.
int DarkerPixels(const Image& a, const Image& b)
{
    int darker = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Pixel(x, y)[1] + 8 < b.Pixel(x, y)[1]) ++darker;
    return darker;
}

// The sun low behind a camera that looks down the ground: a pole behind the camera, out of view,
// throws its shadow forward into it; a box far beside the view throws its shadow beside it too.
TEST_F(GlShadowPassTest, ACasterOutOfViewStillThrowsItsShadowIntoTheViewAndOneWhoseShadowMissesItIsNotDrawn)
{
    SceneObject& sun = scene->CreateObject("Sun");
    sun.GetTransform().SetLocalEulerAngles({40, 0, 0});
    sun.AddComponent<Light>().SetShadowStrength(0.6f);
    SceneObject& eye = scene->CreateObject("Main Camera");
    eye.SetTag("MainCamera");
    eye.GetTransform().SetPosition({0, 6, 0});
    eye.GetTransform().SetLocalEulerAngles({35, 0, 0});
    eye.AddComponent<Camera>();
    auto add = [&](const char* name, Mesh mesh, glm::vec3 position) -> MeshRenderer& {
        SceneObject& o = scene->CreateObject(name);
        o.GetTransform().SetPosition(position);
        auto material = Material::Colored({0.2f, 0.8f, 0.2f, 1}, ShadingModel::Soft);
        material->fog = false;
        return o.AddComponent<MeshRenderer>(std::make_shared<Mesh>(std::move(mesh)), material);
    };
    add("Ground", MeshBuilder::Plane(200, 200, 1, 1), {0, 0, 0}).SetCastShadows(false);
    SceneObject& pole = add("Pole", MeshBuilder::Box({1, 8, 1}), {0, 4, -3}).Object();
    SceneObject& box = add("Box", MeshBuilder::Box({2, 2, 2}), {25, 1, 20}).Object();
    auto frame = [&] {
        Frame();
        Frame();
        return ScreenCapture::CaptureNow(*scene, ScreenCapture::FullScreen(*scene));
    };

    const Image both = frame();
    EXPECT_EQ(renderer->Stats().shadowCasters, 2) << "both stand in the shadow map's box";
    EXPECT_EQ(renderer->Stats().shadowCastersDrawn, 1) << "only the pole's shadow can land in view";
    pole.SetActive(false);
    const Image withoutPole = frame();
    EXPECT_GT(DarkerPixels(both, withoutPole), 2000) << "the pole's shadow lies across the bottom of the view";
    pole.SetActive(true);
    box.SetActive(false);
    const Image withoutBox = frame();
    EXPECT_EQ(DarkerPixels(both, withoutBox) + DarkerPixels(withoutBox, both), 0)
        << "the box's shadow changes nothing in view";
}

} // namespace
} // namespace Engine
