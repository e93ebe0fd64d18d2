#include "game/backend/PlayFabService.h"

#include "game/core/PlayerData.h"

namespace Code::Game {

void PlayFabService::Initialize() {}

void PlayFabService::ConfigurePlayerData(PlayerData& playerData) { (void)playerData; }

void PlayFabService::SetPlayerStatistics(const PlayerData& player) { (void)player; }

void PlayFabService::SetPlayerInventory(const PlayerData& playerData) { (void)playerData; }

} // namespace Code::Game
