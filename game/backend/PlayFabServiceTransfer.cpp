// PlayFabService: moving the progress to another device with a transfer code.
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/HttpSystem.h"
#include "engine/platform/PreferencesStore.h"
#include "game/backend/GetPlayerStatisticsResult.h"
#include "game/backend/GetUserDataResult.h"
#include "game/backend/LoginResult.h"
#include "game/backend/PlayFabClient.h"
#include "game/backend/PlayFabError.h"
#include "game/backend/PlayFabService.h"
#include "game/backend/TransferCode.h"
#include "game/core/GameController.h"
#include "game/core/Platform.h"
#include "game/core/PlayerData.h"
#include "game/core/ProfileStore.h"
#include "game/ui/custom/CosmeticUnlocks.h"

namespace Code::Game {

namespace {

// Codes drawn again when a fresh one is, against all odds, another account's already.
constexpr int kCodeAttempts = 3;

// Turns the stored login form back into the form the player reads, by cutting off
// TransferCode::kLoginPrefix and parsing the rest. loginId must be at least as long as that
// prefix, because substr throws on a shorter string; text that does not parse gives "".
std::string ShownCode(const std::string& loginId)
{
    const auto code = TransferCode::Parse(std::string_view(loginId).substr(TransferCode::kLoginPrefix.size()));
    return code ? code->Shown() : std::string();
}

// Uses the wait the backend sent, or 60 when it sent none: a value of 5 reads "try again in 5 s".
std::string TooManyTries(const PlayFabError& error)
{
    return "Too many tries; try again in " + std::to_string(error.RetryAfterSeconds.value_or(60)) + " s";
}

} // namespace

// Returns the login form of the code, not the dashed one, and "" both when no code is stored and
// when there is no preferences store.
std::string PlayFabService::StoredTransferCode() const
{
    const Engine::PreferencesStore* store = Platform::Preferences(GetScene());
    return store ? store->GetString(kTransferCodeKey, "") : std::string();
}

void PlayFabService::StoreTransferCode(const std::string& loginId) const
{
    Engine::PreferencesStore* store = Platform::Preferences(GetScene());
    if (!store) return;
    // An empty id deletes the key, so "no code" has a single stored form.
    if (loginId.empty())
        store->DeleteKey(kTransferCodeKey);
    else
        store->SetString(kTransferCodeKey, loginId);
}

// While this device's code waits, the code is the way to its account (on the desktop, the
// device's own id made room for it). Finding no account means the code was used elsewhere.
void PlayFabService::LoginWithStoredCode(const std::string& loginId)
{
    loginPending_ = true;
    // The false asks for no account to be created. With creation on, a used-up code would quietly
    // log in to a fresh empty account and AccountNotFound would never arrive.
    client_->LoginWithCustomID(
        loginId, false, [this](const LoginResult& result) { OnLoginSuccess(result); },
        [this](const PlayFabError& error) {
            // Other failures, such as a lost connection, say nothing about the code, so it stays
            // stored and the profile is not reset.
            if (error.Error != "AccountNotFound") return OnLoginFailure(error);
            Engine::Log::Warning("Playfab: this device's transfer code was used on another device; the progress "
                                 "moved there and this device starts anew");
            // The dead code goes before the second login, because a stored code is what makes this
            // device log in by code first.
            StoreTransferCode("");
            progressMovedAway_ = true;
            transfer_ = {TransferStatus::Moved, "", kProgressMoved};
            AuthenticateUsingDeviceID();
        });
}

// Resets the profile in place, so pointers to it, such as _player, stay valid. The flag is cleared
// first, so one used-up code causes one reset.
void PlayFabService::StartAnew(PlayerData& playerData)
{
    progressMovedAway_ = false;
    playerData = PlayerData();
    // Set after the assignment, which overwrites the whole profile, and before Save, so that the
    // saved state carries it.
    playerData.IsNewlyCreated = true;
    playerData.Save();
    // The bought cosmetics are held outside PlayerData, so resetting the profile alone would leave
    // them unlocked.
    if (UI::CosmeticUnlocks* cosmetics = UI::CosmeticUnlocks::Registered()) cosmetics->Clear();
    if (auto* controller = GetScene().FindObjectOfType<GameController>(true)) {
        controller->UpdateClothing();
        controller->UpdateFootballs();
        controller->UpdatePlayerCards();
    }
}

void PlayFabService::MakeTransferCode()
{
    // Making and entering a code share transfer_, so a second request is ignored until the running
    // one ends.
    if (transfer_.status == TransferStatus::Working) return;
    // Synced is required because an unsynced profile has its pushes held: the account might lack
    // the very progress that the code is meant to hand over.
    if (!client_ || !client_->HasSession() || syncState_ != SyncState::Synced)
        return FailTransfer("Connect to the internet to get a code", nullptr);
    transfer_ = {TransferStatus::Working, "", "Making a code..."};
    LinkTransferCode(TransferCode::Generate().LoginId(), kCodeAttempts, true);
}

// ForceLink stays false: a code never takes an id from another account. The account's one custom
// id (an earlier code, or on the desktop the device's id) is unlinked first, so the new code
// replaces it.
void PlayFabService::LinkTransferCode(const std::string& loginId, int attemptsLeft, bool mayUnlink)
{
    client_->LinkCustomID(
        loginId, false,
        [this, loginId] {
            // Stored only once the link is confirmed. A code stored earlier and never linked would
            // find no account at the next start, which LoginWithStoredCode takes as progress moved
            // away and answers with a new profile.
            StoreTransferCode(loginId);
            transfer_ = {TransferStatus::CodeReady, ShownCode(loginId), "Enter this code on your other device"};
            Engine::Log::Info("Playfab: a transfer code is ready");
        },
        [this, loginId, attemptsLeft, mayUnlink](const PlayFabError& error) {
            // The account already has a custom id. It is unlinked and the same code is tried again
            // with mayUnlink false, so a second such answer ends in failure instead of a loop.
            // This retry does not use up an attempt.
            if (error.Error == "AccountAlreadyLinked" && mayUnlink) {
                client_->UnlinkCustomID(
                    std::nullopt, [this, loginId, attemptsLeft] { LinkTransferCode(loginId, attemptsLeft, false); },
                    [this](const PlayFabError& unlinkError) {
                        FailTransfer("The code could not be made; try again", &unlinkError);
                    });
            } else if (error.Error == "LinkedAccountAlreadyClaimed" && attemptsLeft > 1) {
                // The drawn code belongs to another account, so a new one is drawn. attemptsLeft
                // runs 3, 2, 1, and a clash at 1 fails, which makes three codes at most.
                LinkTransferCode(TransferCode::Generate().LoginId(), attemptsLeft - 1, mayUnlink);
            } else {
                FailTransfer("The code could not be made; try again", &error);
            }
        });
}

void PlayFabService::EnterTransferCode(const std::string& typed)
{
    if (transfer_.status == TransferStatus::Working) return;
    const std::optional<TransferCode> code = TransferCode::Parse(typed);
    if (!code) return FailTransfer(kNoAccountForCode, nullptr);
    // The stored value is the login form, so that is what is compared. This device's own code
    // would lead back to its own account, whose ids CloseMovedAccount would then unlink.
    if (code->LoginId() == StoredTransferCode())
        return FailTransfer("This is this device's own code; enter it on your other device", nullptr);
    auto* http = GetScene().GetSystem<Engine::HttpSystem>();
    if (!client_ || !http || !Player()) return FailTransfer("Connect to the internet to enter a code", nullptr);
    // Keeps a code made earlier in the state while another one is being entered.
    transfer_ = {TransferStatus::Working, transfer_.code, "Looking for the account..."};
    // A second client holds the other account's session, so client_ stays logged in to this
    // device's own account for the final push.
    transferClient_ = std::make_unique<PlayFabClient>(http->Client());
    transferClient_->SetTitleId(client_->TitleId());
    transferClient_->SetBaseUrl(client_->BaseUrl());
    transferClient_->SetTimeoutSeconds(timeoutSeconds_);
    const std::string loginId = code->LoginId();
    transferClient_->LoginWithCustomID(
        loginId, false, [this, loginId](const LoginResult& result) { ReadMovedAccount(result.PlayFabId, loginId); },
        [this](const PlayFabError& error) {
            if (error.Error == "AccountNotFound") return FailTransfer(kNoAccountForCode, &error);
            if (error.HttpCode == 429) return FailTransfer(TooManyTries(error), &error);
            FailTransfer("No connection to the game server; try again", &error);
        });
}

// Both reads merge into a copy of the profile; it replaces the live one only when both are in.
void PlayFabService::ReadMovedAccount(const std::string& playFabId, const std::string& loginId)
{
    PlayerData* player = Player();
    if (!player) return FailTransfer("The profile is gone", nullptr);
    arriving_ = std::make_unique<PlayerData>(*player);
    // Set before either request goes out. The first answer takes it to 1 and returns; the second
    // takes it to 0 and completes the move.
    transferReadsLeft_ = 2;
    auto readDone = [this, loginId] {
        if (--transferReadsLeft_ > 0) return;
        // Looked up again because frames have passed since the reads were sent and the profile's
        // owner may be gone by now.
        PlayerData* live = Player();
        if (!live || !arriving_) return FailTransfer("The profile is gone", nullptr);
        *live = *arriving_;
        live->IsNewlyCreated = false;
        // Saved before the old account is closed: once its ids are unlinked, this copy is the one
        // the player can still reach.
        live->Save();
        arriving_.reset();
        CloseMovedAccount(loginId);
    };
    auto readFailed = [this](const PlayFabError& error) {
        transferReadsLeft_ = -1; // the other answer changes nothing any more
        arriving_.reset();
        FailTransfer("No connection to the game server; try again", &error);
    };
    transferClient_->GetPlayerStatistics(
        [this, readDone](const GetPlayerStatisticsResult& result) {
            // Null once the other read has failed, so a late answer neither merges nor counts.
            if (!arriving_) return;
            MergeStatistics(result, *arriving_);
            readDone();
        },
        readFailed);
    transferClient_->GetUserData(
        playFabId,
        [this, readDone](const GetUserDataResult& result) {
            if (!arriving_) return;
            MergeInventory(result, *arriving_);
            readDone();
        },
        readFailed);
}

// The code is used up, and the account's device ids go too: no login reaches the old account
// again, and whatever the old device still sends lands there, never on this device's progress.
void PlayFabService::CloseMovedAccount(const std::string& loginId)
{
    // Builds a failure handler for one kind of id. AccountNotLinked is not logged, since an
    // account need not have every kind of id.
    auto logged = [](const char* what) {
        return [what](const PlayFabError& error) {
            if (error.Error != "AccountNotLinked")
                Engine::Log::Warning(std::string("Playfab: the moved account's ") + what +
                                     " could not be unlinked: " + error.GenerateErrorReport());
        };
    };
    // The device ids are unlinked only after the code is. If the code cannot be unlinked, the
    // arrival still finishes, because the progress is already merged and saved here.
    transferClient_->UnlinkCustomID(
        loginId,
        [this, logged] {
            transferClient_->UnlinkAndroidDeviceID([] {}, logged("Android device id"));
            // FinishArrival hangs on this answer alone, success or failure, so it runs once and
            // not once per device id.
            transferClient_->UnlinkIOSDeviceID([this] { FinishArrival(); },
                                               [this, logged](const PlayFabError& error) {
                                                   logged("iOS device id")(error);
                                                   FinishArrival();
                                               });
        },
        [this, logged](const PlayFabError& error) {
            logged("transfer code")(error);
            FinishArrival();
        });
}

void PlayFabService::FinishArrival()
{
    transferClient_->ForgetSession();
    transfer_ = {TransferStatus::Arrived, "", "Your progress is on this device now"};
    Engine::Log::Info("Playfab: the progress of the transfer code is on this device now");
    // The merged profile is this device's from now on: it goes to this device's own account.
    ProfileStore::SetAwaitingBackend(false);
    // Must precede the pushes below, which are held back until the profile counts as synced. A
    // push owed from earlier is dropped because these carry the merged values.
    syncState_ = SyncState::Synced;
    pushHeld_ = false;
    if (auto* controller = GetScene().FindObjectOfType<GameController>(true)) {
        controller->UpdateClothing();
        controller->UpdateFootballs();
        controller->UpdatePlayerCards();
    }
    // Without a session nothing is sent now; the merged profile is already saved on the device.
    if (PlayerData* player = Player(); player && client_ && client_->HasSession()) {
        SetPlayerStatistics(*player);
        SetPlayerInventory(*player);
    }
}

// Changes only status and message, so a code already in transfer_ survives a mistyped entry. A
// null error means the request was refused here, without a backend answer to log.
void PlayFabService::FailTransfer(const std::string& message, const PlayFabError* error)
{
    transfer_.status = TransferStatus::Failed;
    transfer_.message = message;
    if (error) Engine::Log::Info(error->GenerateErrorReport());
    Engine::Log::Info("Playfab: transfer: " + message);
}

} // namespace Code::Game
