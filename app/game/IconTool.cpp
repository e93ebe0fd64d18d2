// kickicon SIZE FILE: writes the game's icon as a SIZE x SIZE PNG (the build's icon for the
// desktop entry).
#include <charconv>
#include <iostream>
#include <string_view>

#include "app/game/GameIcon.h"
#include "engine/render/PngFile.h"

int main(int argc, char** argv)
{
    int size = 0;
    const std::string_view text = argc == 3 ? argv[1] : "";
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
    if (argc != 3 || error != std::errc() || end != text.data() + text.size() || size < 16 || size > 1024) {
        std::cerr << "usage: kickicon SIZE FILE\n";
        return 2;
    }
    return Engine::PngFile::Write(App::GameIcon::Paint(size), argv[2]) ? 0 : 1;
}
