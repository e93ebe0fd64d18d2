#pragma once
// The player's user data in the order the service returned it. Entries without a string value are
// left out and described in Problems.
#include <string>
#include <vector>

#include "game/backend/UserDataRecord.h"

namespace Code::Game {

class GetUserDataResult {
public:
    std::vector<UserDataRecord> Data;
    std::vector<std::string> Problems;
};

} // namespace Code::Game
