#pragma once
// The game's link to the game backend: silent login with the device id, then the profile mirrored
// on every save. Not connected yet: IsAuthenticated stays false, so saves stay local and the
// controller's connect routine ends after its time-out without a merge.
#include <string>
#include <string_view>

#include "game/base/Singleton.h"

namespace Code::Game {

class PlayerData;

class PlayFabService : public Base::Singleton<PlayFabService> {
public:
    // Apply the title id, then log in.
    void Initialize();
    // True after a successful login; false before, after a failed login or a failed push.
    bool IsAuthenticated() const { return isAuthenticated_; }
    // Remember the profile and push it or pull the backend's copy into it.
    void ConfigurePlayerData(PlayerData& playerData);
    // Fire-and-forget pushes of the seven statistics and the four user-data keys.
    void SetPlayerStatistics(const PlayerData& player);
    void SetPlayerInventory(const PlayerData& playerData);
    // The backend's player id ("" before a login).
    const std::string& ID() const { return _id; }

    std::string_view TypeName() const override { return "PlayFabService"; }

private:
    std::string _id;
    bool isAuthenticated_ = false;
};

} // namespace Code::Game
