#pragma once
// A portrait 540 x 960 screen with one canvas (reference 1080 x 1920, so one canvas unit is half
// a pixel) and an enabled raycaster, plus helpers that build widgets and drive the pointer.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputRaycaster.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace UiTest {

using namespace Engine::UI;

// The fixed step for each tick: 60 frames make one second of scene time.
constexpr float kFrame = 1.0f / 60.0f;

struct UiFixture : ::testing::Test {
    Engine::Scene scene{5};
    // Initialised from scene, so it must stay declared after it.
    UiSystem& ui = scene.AddSystem<UiSystem>(scene);
    Engine::SceneObject* canvas = nullptr;

    UiFixture()
    {
        scene.GetInput().SetScreenSize(540, 960);
        canvas = &scene.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        auto& scaler = canvas->AddComponent<CanvasScaler>();
        scaler.SetReferenceResolution({1080, 1920});
        canvas->AddComponent<InputRaycaster>();
    }

    // A rectangle with fixed anchors at `anchor`, centred pivot.
    Engine::SceneObject& Rect(const std::string& name, Engine::SceneObject* parent, glm::vec2 size,
                              glm::vec2 position = {0, 0}, glm::vec2 anchor = {0.5f, 0.5f})
    {
        // A null parent means directly under the canvas. Later siblings lie above earlier ones, so
        // the order of calls matters where widgets overlap.
        auto& o = scene.CreateObject(name, parent ? parent : canvas);
        RectTransform::Of(o).Place(anchor, {0.5f, 0.5f}, size, position);
        return o;
    }

    Button& MakeButton(const std::string& name, Engine::SceneObject* parent, glm::vec2 size, glm::vec2 position,
                       int* clicks)
    {
        auto& o = Rect(name, parent, size, position);
        o.AddComponent<Image>();
        auto& b = o.AddComponent<Button>();
        if (clicks) b.OnClick().AddListener([clicks] { ++*clicks; });
        return b;
    }

    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) scene.Tick(kFrame);
    }

    void Press(glm::vec2 p)
    {
        scene.GetInput().PointerDown(p);
        Frames(1);
    }
    void MoveTo(glm::vec2 p)
    {
        scene.GetInput().PointerMove(p);
        Frames(1);
    }
    // Releases at the last pointer position, so call MoveTo first to release elsewhere.
    void ReleasePointer()
    {
        scene.GetInput().PointerUp();
        Frames(1);
    }
    // Takes two ticks, since press and release are handled in separate frames.
    void Click(glm::vec2 p)
    {
        Press(p);
        ReleasePointer();
    }
    // The object must have a RectTransform; the result can go straight to Press, MoveTo or Click.
    glm::vec2 Centre(const Engine::SceneObject& o) { return o.GetComponent<RectTransform>()->ScreenCenter(); }
};

} // namespace UiTest
