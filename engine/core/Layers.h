#pragma once
// Named scene layers ("Default", "Ground", "Goal", ...). Index 0 is "Default". Names are registered
// on first use and keep their index for the life of the process.
#include <string>
#include <string_view>

namespace Engine {

class Layers {
public:
    static constexpr int kDefault = 0;
    static int Index(std::string_view name); // registers unknown names
    static std::string Name(int index);      // "" for an unknown index
};

} // namespace Engine
