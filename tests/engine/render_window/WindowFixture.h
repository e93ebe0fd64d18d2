/*
 * Gives each window test its own window, scene, renderer and empty folder, and takes them down
 * again afterwards. Tests build their content in the scene and call Frame to advance it by a
 * sixtieth of a second.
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
        // GoogleTest skips the test body after this but still calls TearDown, which therefore has
        // to cope with null pointers and an empty folder path.
        if (!window) GTEST_SKIP() << "no display";
        scene = std::make_unique<Scene>(3);
        renderer = &Renderer::Install(*scene, *window);
        ASSERT_FALSE(renderer->IsHeadless());
        window->PumpEvents(*scene);
        folder = std::filesystem::temp_directory_path() /
                 ("render-window-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override
    {
        // The scene goes first, since the renderer installed on it was set up with the window.
        scene.reset();
        window.reset();
        if (!folder.empty()) std::filesystem::remove_all(folder);
    }
    void Frame()
    {
        window->PumpEvents(*scene);
        scene->Tick(1.0f / 60.0f);
    }

    std::shared_ptr<Window> window;
    std::unique_ptr<Scene> scene;
    Renderer* renderer = nullptr;
    std::filesystem::path folder;
};

} // namespace Engine
