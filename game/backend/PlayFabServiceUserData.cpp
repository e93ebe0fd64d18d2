// Single user-data keys beside the profile's four: the ghosts pushed on their own, and another
// player's public keys read for racing.
#include <utility>

#include "engine/core/Log.h"
#include "game/backend/PlayFabClient.h"
#include "game/backend/PlayFabService.h"

namespace Code::Game {

void PlayFabService::PushUserDataKey(const std::string& key, const std::string& value, bool isPublic)
{
    if (!HasSession("the key \"" + key + "\" stays local")) return;
    // Unlike the profile's own pushes, this one is dropped and not owed: the caller has to push
    // the key again after the sync.
    if (!ProfileSynced()) {
        Engine::Log::Info("Playfab: the profile has not met the backend's copy yet; \"" + key + "\" stays local");
        return;
    }
    // The key is captured by value because the answer comes in a later frame, when the caller's
    // string may be gone.
    client_->UpdateUserData(
        {{key, value}}, isPublic, [key](const UpdateUserDataResult&) { Engine::Log::Info("Playfab: Updated " + key); },
        [key](const PlayFabError& error) {
            Engine::Log::Warning("Playfab: \"" + key + "\" was not stored: " + error.GenerateErrorReport());
        });
}

// onAnswer runs once on each path: with the records, or with nullopt after a failure.
void PlayFabService::FetchUserData(const std::string& playFabId,
                                   std::function<void(std::optional<GetUserDataResult>)> onAnswer)
{
    if (!HasSession("no other player's data is read")) {
        // Runs before this method returns, so a caller must have its own state ready before
        // calling.
        onAnswer(std::nullopt);
        return;
    }
    client_->GetUserData(
        playFabId, [onAnswer](const GetUserDataResult& result) { onAnswer(result); },
        [onAnswer](const PlayFabError& error) {
            Engine::Log::Warning("Playfab: another player's data could not be read: " + error.GenerateErrorReport());
            onAnswer(std::nullopt);
        });
}

} // namespace Code::Game
