#include <string>

#include <gtest/gtest.h>

#include "WindowFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiSystem.h"

namespace Engine {
namespace {

// A canvas of one unit a pixel over a black screen.
class UiBatchRendererTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        if (!window) return;
        scene->AddSystem<UI::UiSystem>(*scene);
        SceneObject& cameraObject = scene->CreateObject("Main Camera");
        Camera& camera = cameraObject.AddComponent<Camera>();
        camera.SetClearMode(CameraClear::SolidColor);
        camera.SetClearColor({0, 0, 0, 1});
        canvas = &scene->CreateObject("Canvas");
        canvas->AddComponent<UI::Canvas>();
        canvas->AddComponent<UI::CanvasScaler>().SetReferenceResolution({540, 960});
    }

    // A plain rectangle of `color`, `size` pixels, its centre `position` pixels right of and
    // above the screen's centre.
    SceneObject& Box(const std::string& name, SceneObject& parent, glm::vec2 size, glm::vec2 position, glm::vec4 color)
    {
        SceneObject& o = scene->CreateObject(name, &parent);
        UI::RectTransform::Of(o).Place({0.5f, 0.5f}, {0.5f, 0.5f}, size, position);
        o.AddComponent<UI::Image>().SetSprite(UI::Sprite::Solid(color));
        return o;
    }

    // The pixel `position` pixels from the screen's centre (right, up).
    glm::vec4 At(const Image& frame, glm::vec2 position) const
    {
        return frame.ColorAt(270 + static_cast<int>(position.x), 480 - static_cast<int>(position.y));
    }

    Image Shot()
    {
        Frame();
        Frame();
        return ScreenCapture::CaptureNow(*scene, ScreenCapture::FullScreen(*scene));
    }

    SceneObject* canvas = nullptr;
};

void ExpectColor(glm::vec4 actual, glm::vec3 expected, const char* where)
{
    constexpr float kByte = 2.5f / 255.0f;
    EXPECT_NEAR(actual.r, expected.r, kByte) << where;
    EXPECT_NEAR(actual.g, expected.g, kByte) << where;
    EXPECT_NEAR(actual.b, expected.b, kByte) << where;
}

// Opaque shapes are drawn first without blending; what is drawn after them in the UI's order
// still lies over them, and what was drawn before them still lies under.
TEST_F(UiBatchRendererTest, OpaqueAndTranslucentLayersKeepThePaintersOrder)
{
    Box("Red", *canvas, {200, 200}, {0, 0}, {1, 0, 0, 1});
    Box("Veil", *canvas, {100, 200}, {-50, 0}, {1, 1, 1, 0.5f});
    Box("Blue", *canvas, {60, 60}, {-50, 0}, {0, 0, 1, 1});
    Box("Green", *canvas, {60, 200}, {-20, 0}, {0, 1, 0, 0.5f});
    // Text under an opaque cover drawn after it does not show.
    SceneObject& text = scene->CreateObject("Text", canvas);
    UI::RectTransform::Of(text).Place({0.5f, 0.5f}, {0.5f, 0.5f}, {200, 60}, {0, 200});
    auto& label = text.AddComponent<UI::TextLabel>();
    label.SetText("HIDDEN");
    label.SetFontSize(40.0f);
    Box("Cover", *canvas, {220, 80}, {0, 200}, {0.5f, 0.5f, 0.5f, 1});

    const Image frame = Shot();
    ASSERT_EQ(frame.Width(), 540);
    ExpectColor(At(frame, {60, 60}), {1, 0, 0}, "red alone");
    ExpectColor(At(frame, {-80, 60}), {1, 0.5f, 0.5f}, "the veil over the red");
    ExpectColor(At(frame, {-60, 0}), {0, 0, 1}, "blue over the veil");
    ExpectColor(At(frame, {-30, 0}), {0, 0.5f, 0.5f}, "green over the blue");
    ExpectColor(At(frame, {-30, 60}), {0.5f, 0.75f, 0.25f}, "green over the veil over the red");
    ExpectColor(At(frame, {5, 60}), {0.5f, 0.5f, 0}, "green over the red");
    ExpectColor(At(frame, {150, 0}), {0, 0, 0}, "the screen beside it all");
    for (int x = -100; x <= 100; x += 5)
        for (int y = 180; y <= 220; y += 5)
            ExpectColor(At(frame, glm::vec2(x, y)), {0.5f, 0.5f, 0.5f}, "the cover hides the text");
}

// A fading panel makes its opaque shapes translucent: they blend with what lies under them.
TEST_F(UiBatchRendererTest, AFadingPanelBlendsWhatWasOpaque)
{
    Box("Red", *canvas, {200, 200}, {0, 0}, {1, 0, 0, 1});
    SceneObject& panel = scene->CreateObject("Panel", canvas);
    UI::RectTransform::Of(panel).Place({0.5f, 0.5f}, {0.5f, 0.5f}, {540, 960}, {0, 0});
    panel.AddComponent<UI::PanelGroup>().SetAlpha(0.5f);
    Box("Blue", panel, {100, 100}, {0, 0}, {0, 0, 1, 1});

    const Image frame = Shot();
    ExpectColor(At(frame, {0, 0}), {0.5f, 0, 0.5f}, "half blue over the red");
    ExpectColor(At(frame, {80, 80}), {1, 0, 0}, "red beside it");
}

} // namespace
} // namespace Engine
