#include <algorithm>
#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/ScreenCapture.h"
#include "WindowFixture.h"

namespace Engine {
namespace {

// The sky alone, seen by a camera looking along +z, the sun where a case puts it.
class GlSkyPassTest : public WindowFixture {
protected:
    Image SkyWithSun(float fieldOfView, float sunPitch, float sunYaw, float sunDiscSize)
    {
        scene.reset();
        scene = std::make_unique<Scene>(3);
        renderer = &Renderer::Install(*scene, *window);
        Environment& env = scene->CreateObject("Environment").AddComponent<Environment>();
        env.settings.skyTop = {0.1f, 0.3f, 0.7f};
        env.settings.skyHorizon = {0.5f, 0.6f, 0.7f};
        env.settings.sunDiscSize = sunDiscSize;
        SceneObject& sun = scene->CreateObject("Sun");
        sun.GetTransform().SetLocalEulerAngles({sunPitch, sunYaw, 0.0f});
        sun.AddComponent<Light>();
        SceneObject& eye = scene->CreateObject("Main Camera");
        eye.SetTag("MainCamera");
        eye.AddComponent<Camera>().SetFieldOfView(fieldOfView);
        Frame();
        return ScreenCapture::CaptureNow(*scene, ScreenCapture::FullScreen(*scene));
    }
};

// The largest difference of any channel of any pixel, in steps of 255.
int LargestDifference(const Image& a, const Image& b)
{
    int largest = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            for (int c = 0; c < 3; ++c) largest = std::max(largest, std::abs(a.Pixel(x, y)[c] - b.Pixel(x, y)[c]));
    return largest;
}

// A light's pitch and yaw put the sun up at the pitch, behind the way the light travels: yaw 180
// puts it ahead of the camera.
TEST_F(GlSkyPassTest, TheSunsDiscAndGlowShowWhereverTheyReachTheScreenAndNowhereElse)
{
    struct Case {
        const char* where;
        float fieldOfView; // degrees high; the screen is 540 wide, 960 high
        float pitch, yaw;
        bool shows;
    };
    const Case cases[] = {
        {"in the middle of the view", 60.0f, 5.0f, 180.0f, true},
        {"just above the top edge", 60.0f, 38.0f, 180.0f, true},
        {"just beside a side edge", 60.0f, 10.0f, 206.0f, true},
        {"just above the top edge of a wide view", 120.0f, 66.0f, 180.0f, true},
        {"high above the view", 60.0f, 80.0f, 180.0f, false},
        {"to the side", 60.0f, 10.0f, 270.0f, false},
        {"behind the camera", 60.0f, 40.0f, 0.0f, false},
    };
    for (const Case& c : cases) {
        const Image withSun = SkyWithSun(c.fieldOfView, c.pitch, c.yaw, 0.02f);
        const Image without = SkyWithSun(c.fieldOfView, c.pitch, c.yaw, 0.0f);
        ASSERT_EQ(withSun.Height(), 960) << c.where;
        const int difference = LargestDifference(withSun, without);
        if (c.shows)
            EXPECT_GE(difference, 10) << "the sun " << c.where << " lights the sky";
        else
            EXPECT_EQ(difference, 0) << "the sun " << c.where << " leaves the sky as it is";
    }
}

} // namespace
} // namespace Engine
