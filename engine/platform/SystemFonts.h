#pragma once
// The system's font files, found through fontconfig by family and style, so an installed game
// reads whatever folder the distribution keeps its fonts in.
#include <string>

namespace Engine {

class SystemFonts {
public:
    // The Debian package of the faces the game draws with.
    static constexpr const char* DejaVuPackage = "fonts-dejavu-core";

    // The file of `family` in `style` (for example "DejaVu Sans", "Bold"), or "" when no installed
    // face has that family; that is logged with the package to install.
    static std::string Find(const std::string& family, const std::string& style, const std::string& package);
};

} // namespace Engine
