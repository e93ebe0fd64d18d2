// Sharing the card: the capture's size from the first frame's corners (fractions dropped), its
// position at each capture, the one file it replaces and hands to the share sheet.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/PngFile.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/custom/ShareButton.h"

namespace {

// Each test gets its own 540 by 960 scene with one card on a canvas, and SetUp stops before the
// first frame. The tests tick the scene themselves, because the size is measured during a frame
// and a requested capture is written by the tick after it. The raw pointers are borrowed from
// objects the scene holds.
class ShareButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Two random draws go into the folder name, so runs side by side do not see each other's
        // files and the count of files in the cache folder stays meaningful.
        std::random_device rd;
        folder_ = std::filesystem::temp_directory_path() / ("kick-share-" + std::to_string(rd()) + std::to_string(rd()));
        scene.GetInput().SetScreenSize(540, 960);
        platform = &scene.AddSystem<Engine::PlatformServices>(Engine::PlatformServices::Options{folder_, {}, false});
        renderer = &Engine::NullRenderer::Install(scene);
        scene.AddSystem<Engine::UI::UiSystem>(scene);
        scene.Load([this](Engine::Scene& s) {
            Engine::SceneObject& canvas = s.CreateObject("Canvas");
            canvas.AddComponent<Engine::UI::Canvas>();
            Engine::SceneObject& card = s.CreateObject("Card", &canvas);
            rect = &Engine::UI::RectTransform::Of(card);
            // Corners at x 10.7 and 90.2, y 20.9 and 80.4.
            rect->Place({0.0f, 0.0f}, {0.0f, 0.0f}, {79.5f, 59.5f}, {10.7f, 20.9f});
            share = &card.AddComponent<Code::Game::UI::ShareButton>();
            share->rectT = rect;
        });
    }
    void TearDown() override
    {
        // The overload with an error code keeps a failed removal from throwing out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    Engine::ShareSheet& Sheet() { return platform->GetShareSheet(); }
    std::filesystem::path SharedFile() const { return platform->GetFolders().TemporaryCacheFolder() / "Shared img.png"; }

    Engine::Scene scene;
    Engine::PlatformServices* platform = nullptr;
    Engine::NullRenderer* renderer = nullptr;
    Engine::UI::RectTransform* rect = nullptr;
    Code::Game::UI::ShareButton* share = nullptr;

private:
    std::filesystem::path folder_;
};

TEST_F(ShareButtonTest, TheSizeIsMeasuredAtTheFirstFrameWithTheFractionsDropped)
{
    EXPECT_EQ(share->Width(), 0);
    scene.Tick(1.0f / 60);
    // Each corner loses its fraction before the subtraction: 90 - 10 = 80 and 80 - 20 = 60.
    // Subtracting first would give 79.5 by 59.5, and dropping the fractions then would leave 79 by
    // 59.
    EXPECT_EQ(share->Width(), 80);
    EXPECT_EQ(share->Height(), 60);
}

TEST_F(ShareButtonTest, ACaptureWritesTheCardAsAnRgbPngAfterTheFrameAndSharesIt)
{
    scene.Tick(1.0f / 60);
    share->Capture();
    EXPECT_FALSE(std::filesystem::exists(SharedFile())); // not before the frame is drawn
    scene.Tick(1.0f / 60);
    const auto png = Engine::PngFile::Read(SharedFile().string());
    ASSERT_TRUE(png);
    EXPECT_EQ(png->Width(), 80);
    EXPECT_EQ(png->Height(), 60);
    EXPECT_EQ(png->Channels(), 3);
    ASSERT_EQ(Sheet().SharedFiles().size(), 1u);
    EXPECT_EQ(Sheet().SharedFiles().front(), SharedFile());
}

TEST_F(ShareButtonTest, AMovedCardIsFollowedAtItsFirstSizeAndTheFileIsReplaced)
{
    scene.Tick(1.0f / 60);
    share->Capture();
    scene.Tick(1.0f / 60);
    const auto first = Engine::PngFile::Read(SharedFile().string());

    // Both size and position change after the first frame. Only the position may show in the
    // second picture: (200.6, 500.2) becomes the corner (200, 500), while the size stays 80 by 60.
    rect->SetSizeDelta({300.0f, 300.0f});
    rect->SetAnchoredPosition({200.6f, 500.2f});
    share->Capture();
    scene.Tick(1.0f / 60);
    const auto second = Engine::PngFile::Read(SharedFile().string());
    ASSERT_TRUE(first && second);
    EXPECT_EQ(second->Width(), 80);
    EXPECT_EQ(second->Height(), 60);
    const Engine::Image expected = renderer->ReadScreen({200, 500, 80, 60});
    // The file is compared with the renderer's own pixels at the expected rectangle. The next
    // check makes sure the first picture was not simply left in place.
    EXPECT_EQ(second->Bytes(), expected.Bytes());
    EXPECT_NE(second->Bytes(), first->Bytes());
    ASSERT_EQ(Sheet().SharedFiles().size(), 2u);
    EXPECT_EQ(Sheet().SharedFiles()[0], Sheet().SharedFiles()[1]);
    // A default directory iterator is the end, so the distance counts the folder's entries: one,
    // although two captures were shared.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(SharedFile().parent_path()), {}), 1);
}

TEST_F(ShareButtonTest, APictureThatCannotBeWrittenIsNotShared)
{
    scene.Tick(1.0f / 60);
    // A directory under the picture's own name makes the write fail without depending on
    // permissions or disk space.
    std::filesystem::create_directories(SharedFile()); // a folder stands where the file would go
    Engine::LogCapture log;
    share->Capture();
    scene.Tick(1.0f / 60);
    EXPECT_TRUE(Sheet().SharedFiles().empty());
    bool error = false;
    for (const auto& line : log.Lines()) error = error || line.level == Engine::LogLevel::Error;
    EXPECT_TRUE(error);
}

} // namespace
