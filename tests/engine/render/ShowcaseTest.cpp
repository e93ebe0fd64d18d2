/*
 * Builds the showcase with a NullRenderer in place of a real one and drives it by pointer input
 * alone. One tick runs before the button is looked up, and the probe's centre is then used as the
 * place to press. The clicks are checked through the log, where the running number proves that
 * each one counted once.
 */
#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Showcase.h"
#include "engine/ui/UiSystem.h"

namespace Engine {
namespace {

TEST(ShowcaseTest, BuildsHeadlessAndItsButtonCountsClicksInTheLog)
{
    Scene scene;
    scene.GetInput().SetScreenSize(540, 960);
    NullRenderer::Install(scene);
    BuildShowcase(scene);
    ASSERT_NE(Camera::Main(scene), nullptr);
    UI::UiSystem* ui = UI::UiSystem::Find(scene);
    ASSERT_NE(ui, nullptr);
    scene.Tick(1.0f / 60.0f);

    const UI::WidgetProbe button = ui->FindWidget("ShowcaseButton");
    ASSERT_TRUE(button.found);
    ASSERT_TRUE(button.interactable);
    EXPECT_TRUE(ui->FindWidget("ShowcaseNameField").found);
    LogCapture log;
    // Press and release get a tick each, so the UI sees both states in separate frames.
    for (int click = 0; click < 2; ++click) {
        scene.GetInput().PointerDown(button.center);
        scene.Tick(1.0f / 60.0f);
        scene.GetInput().PointerUp();
        scene.Tick(1.0f / 60.0f);
    }
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Showcase button clicked 1"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Showcase button clicked 2"));
}

} // namespace
} // namespace Engine
