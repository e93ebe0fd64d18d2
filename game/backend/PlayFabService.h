#pragma once
// The game's link to the game backend. At start-up the controller's connect routine calls
// Initialize(), which logs in silently with the device's identifier (creating the backend account
// on the first login); ConfigurePlayerData() then pushes the profile, or pulls the backend's copy
// into a profile created at this start on a device whose account already existed (a reinstall).
// From then on every SavePlayerData pushes the seven statistics and the four user-data keys, and,
// once the player has a best distance, the board name and the home country's board
// (BoardProfilePush).
// From then on every SavePlayerData pushes the seven statistics and the user-data keys (the four
// of the inventory, and "cosmetic_unlocks": the bought bodies and card backgrounds, merged back
// as a union on a pull).
//
// A profile never pushes before it has met the backend's copy: until ConfigurePlayerData has
// chosen (and, when it chose to pull, until both pulls have answered), a save only makes the push
// owed, and the merged profile goes out once the pulls are in. A failed pull keeps the pushes held
// for the rest of the run, so the backend's copy is never overwritten by a profile that has not
// seen it.
//
// Login form by the "platform" setting:
//   android  login with the Android device id     the device's identifier
//   ios      login with the iOS device id         the device's identifier
//   editor   login with a custom id               "custom"
//   desktop  login with a custom id               the device's identifier
//
// Every request is asynchronous and its answer runs on the main thread at stage 3 of a later frame
// (HttpSystem). Failures are logged and otherwise ignored: a failed login or user-data update
// leaves the service logged out for the rest of the run; nothing is retried or queued, and the next
// save sends the full current values again. Pushes are paced (see PushPacer): a save made while a
// push of the same kind is in flight, or within 0.25 s of the last one, is sent, with the latest
// values, as soon as that push has answered and the spacing has passed (checked in the frame tick).
//
// The base address is "https://{title_id}.playfabapi.com" unless the "backend_base_url" setting
// overrides it. Without a title id the game runs offline. The session ticket lives only inside the
// client, in memory; neither the log nor Describe ever shows it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Settings.h"
#include "game/backend/PushPacer.h"
#include "game/backend/StatisticValue.h"
#include "game/backend/UserDataRecord.h"
#include "game/base/Singleton.h"

namespace Code::Game {

class BoardProfilePush;
class GetLeaderboardResult;
class GetPlayerStatisticsResult;
class GetUserDataResult;
class LoginResult;
class PlayerData;
class PlayFabClient;
class PlayFabError;
class UpdateUserDataResult;

class PlayFabService : public Base::Singleton<PlayFabService> {
public:
    // Least time between two pushes of one kind (statistics, user data).
    static constexpr std::chrono::milliseconds kPushSpacing{250};
    // Longest real time the game waits at quit for its last pushes to be answered.
    static constexpr std::chrono::milliseconds kQuitWait{2000};

    PlayFabService();
    ~PlayFabService() override;

    // Creation hook: the singleton registration, and the leaderboard adapter's submitter (scores go
    // out as the statistic named after the leaderboard while logged in).
    void OnCreate() override;
    // Frame tick (stage 4): sends a paced push once it is due.
    void OnUpdate() override;
    // At quit (the window already gone): sends a push still owed and waits, at most kQuitWait of
    // real time, until no push is owed or in flight, so the backend has the last runs.
    void OnDestroy() override;

    // Reads the title id, base address, time-out and platform from the settings, applies the title
    // id to the client when it has none, then logs in.
    void Initialize();
    // Sends the platform's login request (table above); its answer goes to OnLoginSuccess or
    // OnLoginFailure.
    void AuthenticateUsingDeviceID();
    // Where the calls go: the "backend_base_url" setting, else the hosted service of the title id.
    static std::string BaseUrlFor(const Engine::Settings& settings);
    // The device's unique identifier for this game ("" without platform services).
    std::string ReturnMobileId() const;

    // Remembers the profile (the target of later pulls) and decides: push when this login created
    // the backend account; else pull when the profile was created at this start; else push.
    // `owner`, when given, is the life token of the profile's owner: once it expires, answers no
    // longer touch the profile.
    void ConfigurePlayerData(PlayerData& playerData);
    void ConfigurePlayerData(PlayerData& playerData, std::weak_ptr<const void> owner);

    // The seven statistics of the profile, in order, as one update.
    void SetPlayerStatistics(const PlayerData& player);
    // One statistic on its own (not paced).
    void SetPlayerStatistics(const std::string& name, std::int32_t value);
    // The user-data keys of the profile as one update. A failure logs the service out.
    void SetPlayerInventory(const PlayerData& playerData);

    // One user-data key on its own, readable by every player when `isPublic` (not paced; sent
    // only once the profile has met the backend's copy). A failure is logged and changes nothing.
    void PushUserDataKey(const std::string& key, const std::string& value, bool isPublic);
    // Another player's public user data (or the player's own with an empty id); `onAnswer` gets
    // the records, or nothing after a failure (logged). Not sent without a session.
    void FetchUserData(const std::string& playFabId, std::function<void(std::optional<GetUserDataResult>)> onAnswer);

    // Board reads for whoever shows them (the leaderboard screen, the game-over card, the daily
    // leader). Each answers with exactly one of its callbacks: at stage 3 of a later frame, or at
    // once (before returning) with a "NotLoggedIn" failure without a login. Failures and dropped
    // rows are logged here; the callbacks never run once the service is gone, so a caller that may
    // go first guards its own callbacks.
    using BoardAnswer = std::function<void(const GetLeaderboardResult&)>;
    using BoardFailure = std::function<void(const PlayFabError&)>;
    // A page of at most `maxResults` rows from `startPosition` (0 is the top).
    void GetLeaderboard(const std::string& statisticName, std::int64_t startPosition, int maxResults,
                        BoardAnswer onAnswer, BoardFailure onFailure);
    // The rows around a player: the caller when `playFabId` is empty.
    void GetLeaderboardAroundPlayer(const std::string& statisticName, int maxResults,
                                    const std::optional<std::string>& playFabId, BoardAnswer onAnswer,
                                    BoardFailure onFailure);

    // Sends the board name and the home country's board for the profile now (paced), without the
    // rest of a save: a new best shown on the game-over card is on its boards before its places
    // are read, though the profile is saved only when Retry pays the run.
    void PushBoards(const PlayerData& player);
    // No statistics push, board push or single statistic owed or in flight: what was saved is on
    // the boards (or failed).
    bool PushesSettled() const;
    // No push of any kind (statistics, user data, boards, a single statistic) owed or in flight.
    bool PushesIdle() const;

    // The backend's player id ("" before a login).
    const std::string& ID() const { return _id; }
    // True after a successful login; false before, after a failed login or a failed user-data
    // update.
    bool IsAuthenticated() const { return isAuthenticated_; }
    // True from the moment a login is sent until it answers (success or failure).
    bool LoginPending() const { return loginPending_; }
    // True once the profile has met the backend's copy (pushed as new, pushed as the newer, or
    // pulled and merged), so saves may push.
    bool ProfileSynced() const { return syncState_ == SyncState::Synced; }

    // Moving the progress to another device (PlayFabServiceTransfer.cpp). The old device makes a
    // code, linked as its account's custom id (replacing an earlier one); while it waits, this device
    // logs in with it first. The new device enters it: the account's statistics and user data are
    // merged into the profile as on a reinstall, the code and the account's device ids are
    // unlinked (no login reaches that account again), and the merged profile is pushed to this
    // device's own account. The old device's next code login finds no account: it is told the
    // progress moved and starts a new profile on a new account.
    enum class TransferStatus { Idle, Working, CodeReady, Arrived, Moved, Failed };
    struct TransferState {
        TransferStatus status = TransferStatus::Idle;
        // "7KQ2-M9XD-4TPA" once made.
        std::string code;
        // What the dialog says: "No account for this code", ...
        std::string message;
    };
    static constexpr const char* kTransferCodeKey = "_transferCode";
    static constexpr const char* kNoAccountForCode = "No account for this code";
    static constexpr const char* kProgressMoved = "Your progress moved to another device";
    void MakeTransferCode();
    void EnterTransferCode(const std::string& typed);
    const TransferState& Transfer() const { return transfer_; }

    std::string_view TypeName() const override { return "PlayFabService"; }
    // Adds "playerId" and "authenticated".
    void Describe(nlohmann::json& out) const override;

private:
    enum class SyncState { NotConfigured, Pulling, Synced };

    void OnLoginSuccess(const LoginResult& result);
    void OnLoginFailure(const PlayFabError& error);
    void GetPlayerStatistics();
    void HandlePlayerStatistics(const GetPlayerStatisticsResult& result);
    void SetInventorySuccess(const UpdateUserDataResult& result);
    void GetPlayerInventory();
    void HandlePlayerInventory(const GetUserDataResult& result);

    void MergeStatistics(const GetPlayerStatisticsResult& result, PlayerData& player);
    void MergeInventory(const GetUserDataResult& result, PlayerData& player);
    // Transfer steps (PlayFabServiceTransfer.cpp).
    std::string StoredTransferCode() const;
    void StoreTransferCode(const std::string& loginId) const;
    void LoginWithStoredCode(const std::string& loginId);
    void LinkTransferCode(const std::string& loginId, int attemptsLeft, bool mayUnlink);
    void ReadMovedAccount(const std::string& playFabId, const std::string& loginId);
    void CloseMovedAccount(const std::string& loginId);
    void FinishArrival();
    void FailTransfer(const std::string& message, const PlayFabError* error);
    void StartAnew(PlayerData& playerData);

    void FlushPushes(std::chrono::milliseconds limit);
    bool ReadConfiguration();
    bool HasSession(std::string_view consequence) const;
    void SendStatistics();
    void SendInventory();
    void SubmitScore(const std::string& leaderboardId, std::int64_t score);
    PlayerData* Player() const;
    bool HoldUntilSynced(const char* what);
    void PullAnswered(bool& answered);

    std::string _titleId;
    bool isAuthenticated_ = false;
    bool loginPending_ = false;
    SyncState syncState_ = SyncState::NotConfigured;
    bool pushHeld_ = false; // a save was made before the profile met the backend's copy
    bool statisticsPulled_ = false;
    bool inventoryPulled_ = false;
    std::string _id;
    PlayerData* _player = nullptr;
    bool _isNewDevice = false;

    std::optional<std::weak_ptr<const void>> playerOwner_;
    std::unique_ptr<PlayFabClient> client_;
    std::string baseUrl_;
    std::string deviceId_;
    double timeoutSeconds_ = 10.0;
    Engine::RunningPlatform platform_ = Engine::RunningPlatform::Desktop;
    bool submitterInstalled_ = false;
    int singleStatisticsInFlight_ = 0;

    PushPacer statisticsPacer_{kPushSpacing};
    PushPacer inventoryPacer_{kPushSpacing};
    std::vector<StatisticValue> statisticsToSend_;
    std::vector<UserDataRecord> inventoryToSend_;
    // The display name and the home country's board, pushed with the statistics.
    std::unique_ptr<BoardProfilePush> boardPush_;

    TransferState transfer_;
    // The second session that reads the account a code leads to.
    std::unique_ptr<PlayFabClient> transferClient_;
    int transferReadsLeft_ = 0;
    std::unique_ptr<PlayerData> arriving_;
    // The stored code found no account at this start: the profile starts anew.
    bool progressMovedAway_ = false;
};

} // namespace Code::Game
