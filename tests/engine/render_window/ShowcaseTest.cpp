/*
 * Draws the showcase scene for thirty frames, captures one frame and checks it with a few loose
 * colour samples and the renderer's own counts, so a small change of art does not fail it.
 */
#include <gtest/gtest.h>

#include "engine/render/PngFile.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Showcase.h"
#include "WindowFixture.h"
#include "engine/ui/UiSystem.h"

namespace Engine {
namespace {

using ShowcaseTest = WindowFixture;

TEST_F(ShowcaseTest, DrawsSkyPitchPropsAndEffects)
{
    BuildShowcase(*scene);
    for (int i = 0; i < 30; ++i) Frame();
    const Image frame = ScreenCapture::CaptureNow(*scene, ScreenCapture::FullScreen(*scene));
    ASSERT_EQ(frame.Width(), 540);
    PngFile::Write(frame, std::string(KICK_BINARY_DIR) + "/showcase.png"); // for a look by eye
    const glm::vec4 sky = frame.ColorAt(270, 5);
    EXPECT_GT(sky.b, sky.r) << "sky at the top";
    const glm::vec4 pitch = frame.ColorAt(60, 940);
    EXPECT_GT(pitch.g, pitch.r) << "grass at the bottom";
    const RenderStats& stats = renderer->Stats();
    EXPECT_GT(stats.visibleObjects, 10);
    EXPECT_GT(stats.shadowCasters, 5);
    EXPECT_GT(stats.glyphs, 5);

    // The UI is in the captured frame: the orange showcase button.
    const UI::WidgetProbe button = UI::UiSystem::Find(*scene)->FindWidget("ShowcaseButton");
    ASSERT_TRUE(button.found);
    // Widget positions count up from the bottom of the screen and image rows count down from the
    // top, so y is flipped against the last row: a centre at y 100 is read from row 859.
    const glm::vec4 face =
        frame.ColorAt(static_cast<int>(button.center.x) - 100, 959 - static_cast<int>(button.center.y));
    EXPECT_GT(face.r, 0.9f);
    EXPECT_NEAR(face.g, 0.62f, 0.06f);
    EXPECT_LT(face.b, 0.25f);
}

} // namespace
} // namespace Engine
