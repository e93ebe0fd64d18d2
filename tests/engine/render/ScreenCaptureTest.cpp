/*
 * Captures parts of the screen without a graphics device, through a null renderer installed in the
 * scene. The fixture sets a screen of 540 by 960, and the tests capture in two ways: at once, from
 * a routine or directly, or as a request that is written to a PNG during the next tick. They also
 * pin the handling of rectangles that leave the screen or are empty, of paths that can't be
 * written, and of a scene without a renderer.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"
#include "engine/core/Wait.h"
#include "tests/support/TempFolder.h"
#include "engine/render/Environment.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/PngFile.h"
#include "engine/render/ScreenCapture.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

class Sharer : public Component {
public:
    PixelRect rect;
    Image captured;
    int framesAtCapture = -1;

    // Runs up to the wait when it is started and takes the picture when the tick reaches the end
    // of its frame. The rectangle is read only then, and the frame count is kept to prove which
    // tick it was.
    Routine TakeShot()
    {
        co_await Wait::EndOfFrame();
        captured = ScreenCapture::CaptureNow(GetScene(), rect);
        framesAtCapture = static_cast<int>(GetScene().Time().FrameCount());
    }
};

class HeadlessCaptureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scene.GetInput().SetScreenSize(540, 960);
        renderer = &NullRenderer::Install(scene);
    }

    Scene scene;
    NullRenderer* renderer = nullptr;
    TestSupport::TempFolder folder;
};

TEST_F(HeadlessCaptureTest, EndOfFrameCaptureHasTheRectangleSizeAndTheSkyTopToBottom)
{
    EnvironmentSettings& env = scene.CreateObject("Environment").AddComponent<Environment>().settings;
    env.skyTop = {0, 0, 1};
    env.skyHorizon = {0, 1, 0};
    env.skyBottom = {1, 0, 0};
    Sharer& sharer = scene.CreateObject("Share").AddComponent<Sharer>();
    sharer.rect = {10, 20, 80, 60};
    // One tick before the routine starts, so the capture falls in frame 2 and not in the first.
    scene.Tick(1.0f / 60.0f);
    sharer.StartRoutine(sharer.TakeShot());
    EXPECT_TRUE(sharer.captured.Empty());
    scene.Tick(1.0f / 60.0f);
    ASSERT_EQ(sharer.captured.Width(), 80);
    ASSERT_EQ(sharer.captured.Height(), 60);
    EXPECT_EQ(sharer.framesAtCapture, 2);

    PixelRect whole = ScreenCapture::FullScreen(scene);
    EXPECT_EQ(whole, (PixelRect{0, 0, 540, 960}));
    const Image frame = ScreenCapture::CaptureNow(scene, whole);
    EXPECT_GT(frame.ColorAt(270, 0).b, 0.95f) << "top row is the sky's top";
    EXPECT_GT(frame.ColorAt(270, 959).r, 0.95f) << "bottom row is below the horizon";
    EXPECT_GT(frame.ColorAt(270, 480).g, 0.95f) << "the middle is the horizon";
}

TEST_F(HeadlessCaptureTest, RequestedCaptureWritesAPngOfTheRectangleAtPresent)
{
    const std::string path = (folder / "Shared img.png").string();
    bool called = false, written = false;
    // The request is only queued here; file and callback follow in the tick. The callback holds
    // references to locals, so the tick must come before they go out of scope.
    ASSERT_TRUE(ScreenCapture::RequestCapture(scene, {0, 0, 33, 17}, path, [&](bool ok, const std::string& p) {
        called = true;
        written = ok;
        EXPECT_EQ(p, path);
    }));
    EXPECT_FALSE(fs::exists(path));
    scene.Tick(1.0f / 60.0f);
    EXPECT_TRUE(called);
    EXPECT_TRUE(written);
    const auto image = PngFile::Read(path);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->Width(), 33);
    EXPECT_EQ(image->Height(), 17);
    EXPECT_EQ(image->Channels(), 3);
    // A request that has been served must not stay queued, or it would be written again.
    EXPECT_EQ(renderer->PendingCaptures(), 0u);
}

TEST_F(HeadlessCaptureTest, PixelsOffTheScreenAreBlackAndBadRequestsAreRefused)
{
    // The rectangle's y counts upwards from the bottom, while image row 0 is the top. Pixel (19,
    // 0) is therefore screen (549, 969), outside 540 by 960, and pixel (0, 19) is screen (530,
    // 950), inside.
    const Image image = ScreenCapture::CaptureNow(scene, {530, 950, 20, 20});
    ASSERT_EQ(image.Width(), 20);
    EXPECT_EQ(image.ColorAt(19, 0), glm::vec4(0, 0, 0, 1)) << "right of and above the screen";
    EXPECT_NE(image.ColorAt(0, 19), glm::vec4(0, 0, 0, 1)) << "inside the screen";

    LogCapture log;
    EXPECT_TRUE(ScreenCapture::CaptureNow(scene, {0, 0, 0, 10}).Empty());
    EXPECT_FALSE(ScreenCapture::RequestCapture(scene, {0, 0, -5, 10}, (folder / "x.png").string()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the rectangle is empty"));

    // Starts as true, so the check fails if the callback never runs.
    bool written = true;
    ScreenCapture::RequestCapture(scene, {0, 0, 4, 4}, (folder / "no" / "such" / "x.png").string(),
                                  [&](bool ok, const std::string&) { written = ok; });
    scene.Tick(1.0f / 60.0f);
    EXPECT_FALSE(written);
}

TEST(ScreenCaptureTest, WithoutARendererNothingIsCapturedAndTheLogSaysWhy)
{
    Scene scene;
    LogCapture log;
    EXPECT_TRUE(ScreenCapture::CaptureNow(scene, {0, 0, 10, 10}).Empty());
    EXPECT_FALSE(ScreenCapture::Screenshot(scene, "/tmp/never.png"));
    // One message for each of the two attempts.
    EXPECT_EQ(log.Count("Screen capture failed: the scene has no renderer"), 2);
}

} // namespace
} // namespace Engine
