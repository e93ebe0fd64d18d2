// Sharing the card: the capture's size from the first frame's corners (fractions dropped), its
// position at each capture, the one file it replaces and hands to the share sheet.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/PngFile.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/custom/ShareButton.h"
#include "tests/support/DataFolder.h"

namespace {

// Builds a canvas with one card that carries the share button, plus a notice that starts hidden.
// The null renderer stands in for the screen, and the share sheet's record shows what was handed
// over. Captures land in a data folder that belongs to the single test.
class ShareButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The screen is given its size before the canvas and card are made, and it is large enough
        // to hold both places the card is captured at.
        scene.GetInput().SetScreenSize(540, 960);
        platform =
            &scene.AddSystem<Engine::PlatformServices>(Engine::PlatformServices::Options{folder_.Path(), {}, false});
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
            Engine::SceneObject& notice = s.CreateObject("Notice", &canvas);
            noticeText = &s.CreateObject("Text", &notice).AddComponent<Engine::UI::TextLabel>();
            notice.SetActive(false);
            share->notice = &notice;
            share->noticeText = noticeText;
        });
    }
    Engine::ShareSheet& Sheet() { return platform->GetShareSheet(); }
    std::filesystem::path SharedFile() const
    {
        return platform->GetFolders().TemporaryCacheFolder() / "Shared img.png";
    }

    Engine::Scene scene;
    Engine::PlatformServices* platform = nullptr;
    Engine::NullRenderer* renderer = nullptr;
    Engine::UI::RectTransform* rect = nullptr;
    Code::Game::UI::ShareButton* share = nullptr;
    Engine::UI::TextLabel* noticeText = nullptr;

    // Frames of 1/60 s until `done` or 20 s of real time; true when `done`.
    template <class Done>
    bool TickUntil(Done done)
    {
        // The limit is in real time because an opener runs as a separate process, which simulated
        // frames do not hurry along.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            scene.Tick(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }

private:
    TestSupport::DataFolder folder_;
};

// The size is zero until a frame has run. Each corner loses its fraction before the subtraction:
// 90 - 10 = 80 and 80 - 20 = 60. Dropping the fraction of the size itself, 79.5 by 59.5, would
// give 79 by 59 instead.
TEST_F(ShareButtonTest, TheSizeIsMeasuredAtTheFirstFrameWithTheFractionsDropped)
{
    EXPECT_EQ(share->Width(), 0);
    scene.Tick(1.0f / 60);
    EXPECT_EQ(share->Width(), 80);
    EXPECT_EQ(share->Height(), 60);
}

TEST_F(ShareButtonTest, ACaptureWritesTheCardAsAnRgbPngAfterTheFrameAndSharesIt)
{
    // The first frame measures the card, so it has to run before a capture is asked for.
    scene.Tick(1.0f / 60);
    share->Capture();
    EXPECT_FALSE(std::filesystem::exists(SharedFile())); // not before the frame is drawn
    // Capture only asks for the picture; this frame draws, writes the file and passes it to the
    // share sheet.
    scene.Tick(1.0f / 60);
    const auto png = Engine::PngFile::Read(SharedFile().string());
    ASSERT_TRUE(png);
    EXPECT_EQ(png->Width(), 80);
    EXPECT_EQ(png->Height(), 60);
    EXPECT_EQ(png->Channels(), 3);
    ASSERT_EQ(Sheet().SharedFiles().size(), 1u);
    EXPECT_EQ(Sheet().SharedFiles().front(), SharedFile());
    EXPECT_FALSE(share->NoticeShown()); // recorded, not launched: nothing to tell
}

// With no opener on the desktop the player is told where the picture went, for a few seconds.
TEST_F(ShareButtonTest, WhenNoOpenerCanStartTheNoticeShowsTheFolderForAFewSeconds)
{
    // Launching is switched on and pointed at a program name that should not exist, so the start
    // itself fails and the notice appears in the same frame as the file.
    Sheet().SetLaunchEnabled(true);
    Sheet().SetOpener("kick-no-such-opener");
    scene.Tick(1.0f / 60);
    share->Capture();
    scene.Tick(1.0f / 60);
    ASSERT_TRUE(std::filesystem::exists(SharedFile()));
    ASSERT_TRUE(share->NoticeShown());
    EXPECT_NE(noticeText->Text().find(SharedFile().parent_path().string()), std::string::npos) << noticeText->Text();

    // The notice's time in frames at 60 per second. The tests stay 10 frames clear of the exact
    // end, so rounding in the summed frame times does not matter.
    const int noticeFrames = static_cast<int>(Code::Game::UI::ShareButton::kNoticeSeconds * 60.0f);
    for (int i = 0; i < noticeFrames - 10; ++i) scene.Tick(1.0f / 60);
    EXPECT_TRUE(share->NoticeShown());
    // By the end of the next loop about twice the notice time, less 20 frames, has passed since
    // the first showing. The notice can only still be there if the second failure restarted it.
    // Twenty more frames then carry it about 10 past its new end.
    share->Capture(); // a second failed share shows it again from the start
    for (int i = 0; i < noticeFrames - 10; ++i) scene.Tick(1.0f / 60);
    EXPECT_TRUE(share->NoticeShown());
    for (int i = 0; i < 20; ++i) scene.Tick(1.0f / 60);
    EXPECT_FALSE(share->NoticeShown());
}

// Here the opener does start, and its exit code decides: 0 means it took the picture, 3 means it
// did not. The answer is known only when the process ends, so the notice must not appear in the
// frame of the capture.
TEST_F(ShareButtonTest, AnOpenerThatCannotTakeThePictureShowsTheNoticeAndOneThatCanDoesNot)
{
    // The script sits one level above the capture folder, apart from the shared picture.
    const std::filesystem::path opener = SharedFile().parent_path().parent_path() / "opener.sh";
    for (const auto& [exitCode, shown] : {std::pair{0, false}, std::pair{3, true}}) {
        // The folder may not exist yet, as no capture has been written in the first round.
        std::filesystem::create_directories(opener.parent_path());
        std::ofstream(opener) << "#!/bin/sh\nexit " << exitCode << "\n";
        std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
        Sheet().SetLaunchEnabled(true);
        Sheet().SetOpener(opener.string());
        scene.Tick(1.0f / 60);
        share->Capture();
        scene.Tick(1.0f / 60);
        EXPECT_FALSE(share->NoticeShown()) << "not before the opener has ended";
        ASSERT_TRUE(
            TickUntil([&] { return Sheet().LastOpenerOutcome() != Engine::ShareSheet::OpenerOutcome::Running; }));
        // A few more frames let the button notice the finished opener and show its notice if
        // needed.
        for (int i = 0; i < 3; ++i) scene.Tick(1.0f / 60);
        EXPECT_EQ(share->NoticeShown(), shown) << "exit " << exitCode;
    }
}

TEST_F(ShareButtonTest, AMovedCardIsFollowedAtItsFirstSizeAndTheFileIsReplaced)
{
    scene.Tick(1.0f / 60);
    share->Capture();
    scene.Tick(1.0f / 60);
    const auto first = Engine::PngFile::Read(SharedFile().string());

    // The new size must be ignored and the new position followed. The corner (200.6, 500.2) loses
    // its fractions, so the expected area starts at (200, 500) and still measures 80 by 60.
    rect->SetSizeDelta({300.0f, 300.0f});
    rect->SetAnchoredPosition({200.6f, 500.2f});
    share->Capture();
    scene.Tick(1.0f / 60);
    const auto second = Engine::PngFile::Read(SharedFile().string());
    ASSERT_TRUE(first && second);
    EXPECT_EQ(second->Width(), 80);
    EXPECT_EQ(second->Height(), 60);
    const Engine::Image expected = renderer->ReadScreen({200, 500, 80, 60});
    EXPECT_EQ(second->Bytes(), expected.Bytes());
    // Guards the comparison above: if the renderer gave the same pixels everywhere, a capture at
    // the old position would pass too.
    EXPECT_NE(second->Bytes(), first->Bytes());
    ASSERT_EQ(Sheet().SharedFiles().size(), 2u);
    EXPECT_EQ(Sheet().SharedFiles()[0], Sheet().SharedFiles()[1]);
    // Exactly one entry in the folder means the second capture replaced the first and left no
    // temporary file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(SharedFile().parent_path()), {}), 1);
}

TEST_F(ShareButtonTest, APictureThatCannotBeWrittenIsNotShared)
{
    scene.Tick(1.0f / 60);
    // A folder with the picture's own name makes the write fail. The failure must be logged as an
    // error and nothing may reach the share sheet.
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
