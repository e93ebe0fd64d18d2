#pragma once
// For tests that run the game executable in a real window under a virtual X display (software
// GL), through a script, and look at its output and screenshots afterwards.
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/Image.h"
#include "tests/support/TempFolder.h"

namespace TestSupport {

struct Rgb {
    int r, g, b;
};

// The colour of a pixel, x from the left and y from the top.
Rgb At(const Engine::Image& image, int x, int yFromTop);
// The whole text of a file ("" when there is none).
std::string Slurp(const std::filesystem::path& file);

class WindowGameTest : public ::testing::Test {
protected:
    // `shots`: the folder the screenshots go to, emptied first; they stay there for people to
    // look at. Empty for a test without it.
    explicit WindowGameTest(std::filesystem::path shots = {});

    // The script line that photographs the window into the shots folder.
    std::string Shot(const char* name) const;
    std::optional<Engine::Image> Read(const char* name) const;
    // Runs `game` with `args` in a 1280 x 1024 virtual display, its output in out.txt and err.txt
    // of the test's folder; answers std::system's status.
    int RunInWindow(const std::string& game, const std::string& args) const;

    TempFolder folder_;
    std::filesystem::path dir_;   // the test's own folder (folder_), removed afterwards
    std::filesystem::path shots_; // in the build tree, kept
};

} // namespace TestSupport
