#pragma once
// The answer to a user-data update: the player's data version after it (0 when not given).
#include <cstdint>

namespace Code::Game {

class UpdateUserDataResult {
public:
    std::uint32_t DataVersion = 0;
};

} // namespace Code::Game
