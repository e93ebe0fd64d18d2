#pragma once
// Which upgrade level an upgrade button raises.
#include <string_view>

namespace Code::Game::UI {

enum class EUpgradeType { POWER = 0, BOUNCE = 1 };

constexpr std::string_view ToString(EUpgradeType type)
{
    switch (type) {
    case EUpgradeType::POWER: return "POWER";
    case EUpgradeType::BOUNCE: return "BOUNCE";
    }
    return "?";
}

} // namespace Code::Game::UI
