#pragma once
// One key/value entry of the player's user data (values are always strings).
#include <string>

namespace Code::Game {

class UserDataRecord {
public:
    std::string Key;
    std::string Value;
};

} // namespace Code::Game
