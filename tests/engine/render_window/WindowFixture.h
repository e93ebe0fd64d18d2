/*
 * Gives every test its own window, scene and renderer, and steps them together by pumping the
 * window's events and ticking the scene a sixtieth of a second.
 */
#pragma once
// A 540 × 960 window with the renderer on a fresh scene; tests skip when there is no display.
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "tests/support/TempFolder.h"

namespace Engine {

class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        WindowOptions options;
        options.title = "Render test";
        options.vsync = false;
        options.frameCap = 0;
        window = Window::Create(options);
        // The skip returns from this SetUp only; a derived SetUp runs on with a null scene unless
        // it checks.
        if (!window) GTEST_SKIP() << "no display";
        scene = std::make_unique<Scene>(3);
        renderer = &Renderer::Install(*scene, *window);
        ASSERT_FALSE(renderer->IsHeadless());
        window->PumpEvents(*scene);
    }
    void TearDown() override
    {
        // The renderer was installed on the scene with this window, so the scene goes first.
        scene.reset();
        window.reset();
    }
    void Frame()
    {
        window->PumpEvents(*scene);
        scene->Tick(1.0f / 60.0f);
    }

    std::shared_ptr<Window> window;
    std::unique_ptr<Scene> scene;
    Renderer* renderer = nullptr;
    TestSupport::TempFolder folder;
};

} // namespace Engine
