#pragma once
// The kind of an item button; the purchase popup shapes itself by it.
#include <cstdint>
#include <string_view>

namespace Code::Game::UI {

enum class EUnlockable : std::int32_t {
    FACE = 0,
    CLOTHING = 1,
    FOOTBALL = 2,
    PLAYERCARD = 3,
    COUNTRY = 4,
};

constexpr std::string_view ToString(EUnlockable type)
{
    switch (type) {
    case EUnlockable::FACE: return "FACE";
    case EUnlockable::CLOTHING: return "CLOTHING";
    case EUnlockable::FOOTBALL: return "FOOTBALL";
    case EUnlockable::PLAYERCARD: return "PLAYERCARD";
    case EUnlockable::COUNTRY: return "COUNTRY";
    }
    return "?";
}

} // namespace Code::Game::UI
