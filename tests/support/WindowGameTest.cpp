/*
 * Runs the game executable through a shell command on a virtual display and reads back the text
 * and screenshots it leaves.
 */
#include "tests/support/WindowGameTest.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/render/PngFile.h"

namespace TestSupport {

Rgb At(const Engine::Image& image, int x, int yFromTop)
{
    const std::uint8_t* p = image.Pixel(x, yFromTop);
    return {p[0], p[1], p[2]};
}

std::string Slurp(const std::filesystem::path& file)
{
    // A missing file leaves the stream with nothing to copy, so the result is "".
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

WindowGameTest::WindowGameTest(std::filesystem::path shots)
    : folder_("kick-window"), dir_(folder_.Path()), shots_(std::move(shots))
{
    // Without a shots folder there is nothing to empty or create.
    if (shots_.empty()) return;
    std::filesystem::remove_all(shots_);
    std::filesystem::create_directories(shots_);
}

std::string WindowGameTest::Shot(const char* name) const { return "screenshot " + (shots_ / name).string() + "\n"; }

std::optional<Engine::Image> WindowGameTest::Read(const char* name) const
{
    return Engine::PngFile::Read((shots_ / name).string());
}

int WindowGameTest::RunInWindow(const std::string& game, const std::string& args) const
{
    // The quotes keep paths with spaces whole, while args stays bare so the shell splits it into
    // separate arguments; -a picks a free display number.
    const std::string command = "xvfb-run -a -s '-screen 0 1280x1024x24' '" + game + "' " + args + " >'" +
                                (dir_ / "out.txt").string() + "' 2>'" + (dir_ / "err.txt").string() + "'";
    return std::system(command.c_str());
}

} // namespace TestSupport
