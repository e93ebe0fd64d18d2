#pragma once
// The display name the service now holds for the player (as it answered it).
#include <string>

namespace Code::Game {

class UpdateUserTitleDisplayNameResult {
public:
    std::string DisplayName;
};

} // namespace Code::Game
