#pragma once
// The views of the camera rig: the field and the close-ups of the customisation menus.
#include <string_view>

namespace Code::Game::Camera {

enum class ECameraType { MAIN = 0, CLOTHING = 1, FOOTBALL = 2, FACE = 3, BACKNBR = 4 };

constexpr std::string_view ToString(ECameraType type)
{
    switch (type) {
    case ECameraType::MAIN: return "MAIN";
    case ECameraType::CLOTHING: return "CLOTHING";
    case ECameraType::FOOTBALL: return "FOOTBALL";
    case ECameraType::FACE: return "FACE";
    case ECameraType::BACKNBR: return "BACKNBR";
    }
    return "?";
}

} // namespace Code::Game::Camera
