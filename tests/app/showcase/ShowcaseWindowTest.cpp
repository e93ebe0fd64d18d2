// Starts the game executable on its showcase scene in a real window, clicks the button through a
// script and reads the screenshots back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/wait.h>

#include "engine/render/PngFile.h"
#include "tests/support/WindowGameTest.h"

namespace fs = std::filesystem;

namespace {

using TestSupport::At;
using TestSupport::Rgb;
using TestSupport::Slurp;

int Count(const std::string& text, const std::string& what)
{
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

class ShowcaseWindow : public TestSupport::WindowGameTest {};

TEST_F(ShowcaseWindow, ButtonClickRunsOnceAndTheFrameShowsSkyGroundTintAndLabels)
{
    // The KICK! button sits at about (150, 820) from the top left of the 540 x 960 window.
    std::ofstream(dir_ / "click.script") << "frames 20\n"
                                            "screenshot "
                                         << (dir_ / "idle.png").string()
                                         << "\n"
                                            "press 150 820\n"
                                            "screenshot "
                                         << (dir_ / "pressed.png").string()
                                         << "\n"
                                            "release\n"
                                            "frames 5\n"
                                            "screenshot "
                                         << (dir_ / "after.png").string()
                                         << "\n"
                                            "quit\n";
    const int status = RunInWindow(KICKGAME_PATH, "--showcase --data-dir '" + (dir_ / "data").string() +
                                                      "' --script '" + (dir_ / "click.script").string() + "'");
    const std::string err = Slurp(dir_ / "err.txt");
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << err;
    EXPECT_EQ(Count(err, "Showcase button clicked"), 1) << err;

    const auto idle = Engine::PngFile::Read((dir_ / "idle.png").string());
    const auto pressed = Engine::PngFile::Read((dir_ / "pressed.png").string());
    const auto after = Engine::PngFile::Read((dir_ / "after.png").string());
    ASSERT_TRUE(idle && pressed && after);
    ASSERT_EQ(idle->Width(), 540);
    ASSERT_EQ(idle->Height(), 960);

    const Rgb sky = At(*idle, 270, 40);
    EXPECT_GT(sky.b, sky.r);
    EXPECT_GT(sky.b, 180);
    const Rgb grass = At(*idle, 470, 620);
    EXPECT_GT(grass.g, grass.r + 40);
    EXPECT_GT(grass.g, grass.b + 40);

    // The button darkens while it is held and comes back after the release.
    const Rgb up = At(*idle, 90, 820);
    const Rgb down = At(*pressed, 90, 820);
    const Rgb back = At(*after, 90, 820);
    EXPECT_GT(up.r + up.g + up.b, down.r + down.g + down.b + 30);
    EXPECT_NEAR(back.r + back.g + back.b, up.r + up.g + up.b, 30);

    // The distance label "612" over the field draws white text.
    int white = 0;
    for (int y = 460; y < 500; ++y)
        for (int x = 355; x < 435; ++x) {
            const Rgb p = At(*idle, x, y);
            if (p.r > 225 && p.g > 225 && p.b > 225) ++white;
        }
    EXPECT_GT(white, 40);
}

} // namespace
