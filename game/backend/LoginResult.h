#pragma once
// What a successful login tells the game. The session ticket stays inside PlayFabClient.
#include <string>

namespace Code::Game {

class LoginResult {
public:
    std::string PlayFabId;
    // True exactly when this login created the backend account.
    bool NewlyCreated = false;
};

} // namespace Code::Game
