/*
 * Keeps the player's profile and its copy on the backend in step. Initialize reads the settings
 * and starts a login; ConfigurePlayerData then either pushes the local profile or pulls the
 * statistics and the user data and merges them into it. While that pull is open, whole-profile
 * saves are held back and sent once both halves are in. A save takes a snapshot, which goes out at
 * once or from OnUpdate when its pacer allows it. Answers come back through callbacks that run on
 * the main thread, and OnDestroy waits a limited time for pushes still open.
 */
#include "game/backend/PlayFabService.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <thread>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/HttpSystem.h"
#include "engine/platform/PlatformFacts.h"
#include "engine/platform/PlatformServices.h"
#include "game/backend/BoardProfilePush.h"
#include "game/backend/GetLeaderboardResult.h"
#include "game/backend/GetPlayerStatisticsResult.h"
#include "game/backend/GetUserDataResult.h"
#include "game/backend/LoginResult.h"
#include "game/backend/PlayFabClient.h"
#include "game/backend/PlayFabError.h"
#include "game/backend/UpdateUserDataResult.h"
#include "game/core/GameController.h"
#include "game/core/PlayerData.h"
#include "game/ui/custom/CosmeticUnlocks.h"
#include "game/core/ProfileStore.h"

namespace Code::Game {

namespace {

// The statistics the profile is mirrored as, in the order they are always sent.
struct StatisticField {
    const char* name;
    std::int32_t PlayerStatistics::*field;
};
// Each row ties a backend name to a profile member through a member pointer. StatisticsOf and
// StatisticFieldOf both walk this table, so pushing and pulling cannot disagree on a name.
constexpr StatisticField kStatistics[] = {
    {"top_distance", &PlayerStatistics::TopDistance}, {"top_height", &PlayerStatistics::TopHeight},
    {"top_speed", &PlayerStatistics::TopSpeed},       {"top_accuracy", &PlayerStatistics::Accuracy},
    {"level_power", &PlayerStatistics::PowerLevel},   {"level_bounce", &PlayerStatistics::BounceLevel},
    {"level_player", &PlayerStatistics::Level},
};

// InventoryOf writes these keys and MergeInventory matches them. Changing one leaves the values
// already held under the old key unread.
constexpr const char* kSoftCurrencyKey = "currency_soft";
constexpr const char* kHardCurrencyKey = "currency_hard";
constexpr const char* kClothingKey = "unlocked_clothing";
constexpr const char* kFootballKey = "unlocked_football";
// The bought bodies and card backgrounds, and the chosen background (CosmeticUnlocks' document).
constexpr const char* kCosmeticsKey = "cosmetic_unlocks";

// The login id of the editor form.
constexpr const char* kEditorCustomId = "custom";
// Longer "unlock strings" from the backend are not unlock strings; the local one is kept.
constexpr std::size_t kMaxUnlockLength = PlayerInventory::kMaxUnlockLength;
constexpr std::size_t kMaxShownValue = 40;

// Makes a backend value fit for one log line: at most 40 bytes, control characters replaced by
// '?', and quotes around it so that an empty value is still visible.
std::string Shown(std::string_view value)
{
    std::string text(value.substr(0, kMaxShownValue));
    std::replace_if(
        text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }, '?');
    return "\"" + text + (value.size() > kMaxShownValue ? "...\"" : "\"");
}

std::string Joined(const std::vector<std::string>& parts)
{
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : "; ") + part;
    return text;
}

// Accepts the text only when all of it is one 32-bit number. from_chars reports overflow and takes
// no leading space or plus sign, and the end check refuses trailing text: "-5" gives -5, while "",
// "+5", "12a" and "2147483648" give nothing.
std::optional<std::int32_t> ParseDecimal(std::string_view text)
{
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// What the device says about itself in the phone login forms (informational for the service).
std::string OperatingSystemText() { return Engine::PlatformFacts::Current().OperatingSystem(); }

std::string DeviceModelText() { return Engine::PlatformFacts::Current().DeviceModel(); }

// Copies the values, so a push that waits for its pacer is not affected by later changes to the
// profile.
std::vector<StatisticValue> StatisticsOf(const PlayerData& player)
{
    std::vector<StatisticValue> statistics;
    statistics.reserve(std::size(kStatistics));
    for (const StatisticField& s : kStatistics) statistics.push_back({s.name, player.Statistics.*s.field});
    return statistics;
}

std::vector<UserDataRecord> InventoryOf(const PlayerData& playerData)
{
    const PlayerInventory& inventory = playerData.Inventory;
    std::vector<UserDataRecord> records = {{kSoftCurrencyKey, std::to_string(inventory.SoftCurrency)},
                                           {kHardCurrencyKey, std::to_string(inventory.HardCurrency)},
                                           {kClothingKey, inventory.ClothingUnlockedData},
                                           {kFootballKey, inventory.FootballUnlockedData}};
    // Without registered cosmetic records the key is left out of the push, rather than sent with
    // an empty value.
    if (const UI::CosmeticUnlocks* cosmetics = UI::CosmeticUnlocks::Registered())
        records.push_back({kCosmeticsKey, cosmetics->MirrorText()});
    return records;
}

// Returns a pointer into `player`, or null for a name outside the table, which MergeStatistics
// takes as a statistic to ignore.
std::int32_t* StatisticFieldOf(PlayerData& player, const std::string& name)
{
    for (const StatisticField& s : kStatistics)
        if (name == s.name) return &(player.Statistics.*s.field);
    return nullptr;
}

// The backend's balance replaces the local one, whether higher or lower: local 50 and "20" give
// 20. Text that does not parse leaves `balance` untouched.
void MergeCurrency(const UserDataRecord& record, std::int32_t& balance)
{
    if (const auto value = ParseDecimal(record.Value))
        balance = *value;
    else
        Engine::Log::Warning("Playfab: the backend's " + record.Key + " " + Shown(record.Value) +
                             " is not a 32-bit whole number; the local value is kept");
}

// Character i of the backend's string replaces local character i; local characters beyond its
// length stay. A longer backend string extends the local one, so no unlock it holds is dropped.
void MergeUnlocks(const UserDataRecord& record, std::string& local)
{
    const std::string& returned = record.Value;
    if (returned.size() > kMaxUnlockLength) {
        Engine::Log::Warning("Playfab: the backend's " + record.Key + " has " + std::to_string(returned.size()) +
                             " characters, too many for an unlock string; the local one is kept");
        return;
    }
    std::string merged = local;
    // The copy below writes through merged.begin() and needs the room first. Local "10" with
    // returned "0111" grows to "1000" and ends as "0111"; local "0011" with returned "11" needs no
    // growth and ends as "1111".
    if (merged.size() < returned.size()) merged.resize(returned.size(), '0');
    std::copy(returned.begin(), returned.end(), merged.begin());
    local = std::move(merged);
}

// Nothing bought is lost: the backend's bodies and backgrounds join the local ones.
void MergeCosmetics(const UserDataRecord& record, Engine::Scene& scene)
{
    UI::CosmeticUnlocks* cosmetics = UI::CosmeticUnlocks::Registered();
    if (!cosmetics) {
        Engine::Log::Info("Playfab: no cosmetic records in this scene; the backend's are not merged");
        return;
    }
    cosmetics->MergeMirror(record.Value, scene.FindObjectOfType<GameController>(true));
}

void LogProblems(const char* answer, const std::vector<std::string>& problems)
{
    if (problems.empty()) return;
    Engine::Log::Warning(std::string("Playfab: unusable entries in the backend's ") + answer +
                         " were skipped (the local values stay): " + Joined(problems));
}

} // namespace

// The board pusher exists from construction on, which is why the other methods use boardPush_
// without a null check, unlike client_.
PlayFabService::PlayFabService() : boardPush_(std::make_unique<BoardProfilePush>(kPushSpacing)) {}
PlayFabService::~PlayFabService() = default;

void PlayFabService::OnCreate()
{
    Singleton<PlayFabService>::OnCreate();
    auto* services = GetScene().GetSystem<Engine::PlatformServices>();
    if (!services) return;
    // The submitter holds a handle instead of `this`, because the leaderboard service may call it
    // after this component is gone; Get() then gives null and the score is only logged.
    services->Leaderboard().SetSubmitter([self = Engine::Handle<PlayFabService>(this)](const std::string& leaderboardId,
                                                                                       std::int64_t score) {
        if (PlayFabService* service = self.Get())
            service->SubmitScore(leaderboardId, score);
        else
            Engine::Log::Info("Leaderboard: the backend service is gone; score " + std::to_string(score) + " not sent");
    });
    submitterInstalled_ = true;
}

// Sends what was put off by an earlier save. The boards tick whenever a client exists; the clock
// is read only when one of the two pacers owes a push.
void PlayFabService::OnUpdate()
{
    if (client_) boardPush_->Tick(*client_);
    if (!statisticsPacer_.Owed() && !inventoryPacer_.Owed()) return;
    const auto now = PushPacer::Clock::now();
    if (statisticsPacer_.Due(now)) SendStatistics();
    if (inventoryPacer_.Due(now)) SendInventory();
}

void PlayFabService::OnDestroy()
{
    // Flushing comes first, while the client and the scene's systems can still be used. The
    // submitter is then removed only if OnCreate installed one.
    FlushPushes(kQuitWait);
    if (!submitterInstalled_) return;
    if (auto* services = GetScene().GetSystem<Engine::PlatformServices>()) services->Leaderboard().SetSubmitter({});
    submitterInstalled_ = false;
}

// Blocks the caller for about `limit` at most and stands in for the frame loop: Poll delivers the
// answers that end pushes in flight, and OnUpdate sends owed ones as they fall due. The short
// sleep keeps the loop from spinning. With no client or nothing open it returns at once.
void PlayFabService::FlushPushes(std::chrono::milliseconds limit)
{
    auto busy = [this] {
        return statisticsPacer_.Owed() || statisticsPacer_.InFlight() || inventoryPacer_.Owed() ||
               inventoryPacer_.InFlight() || boardPush_->Busy();
    };
    auto* http = GetScene().GetSystem<Engine::HttpSystem>();
    if (!http || !client_ || !busy()) return;
    Engine::Log::Info("Playfab: waiting for the last pushes before quitting");
    const auto deadline = PushPacer::Clock::now() + limit;
    while (busy() && PushPacer::Clock::now() < deadline) {
        http->Client().Poll();
        OnUpdate();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (busy())
        Engine::Log::Warning("Playfab: the last pushes were not answered before quitting; the next start pushes again");
}

void PlayFabService::Initialize()
{
    // ReadConfiguration creates client_, so the lines below may use it only after a true result.
    if (!ReadConfiguration()) return;
    // The title is set only on a client that has none, so a repeated Initialize keeps the first
    // title while the address and time-out are applied again.
    if (client_->TitleId().empty()) client_->SetTitleId(_titleId);
    client_->SetBaseUrl(baseUrl_);
    client_->SetTimeoutSeconds(timeoutSeconds_);
    AuthenticateUsingDeviceID();
}

// Copies what the login needs out of the settings. On a first call, false leaves client_ null, and
// the other methods take that as playing offline.
bool PlayFabService::ReadConfiguration()
{
    Engine::Scene& scene = GetScene();
    auto* services = scene.GetSystem<Engine::PlatformServices>();
    auto* http = scene.GetSystem<Engine::HttpSystem>();
    if (!services || !http) {
        Engine::Log::Warning("Playfab: no platform services or HTTP client; the game runs offline");
        return false;
    }
    const Engine::Settings& settings = services->GetSettings();
    _titleId = settings.TitleId();
    baseUrl_ = BaseUrlFor(settings);
    timeoutSeconds_ = settings.HttpTimeoutSeconds();
    platform_ = settings.Platform();
    deviceId_ = services->GetDeviceId().Value();
    if (!settings.LeaderboardId().empty()) boardPush_->SetWorldStatistic(settings.LeaderboardId());
    if (_titleId.empty()) {
        Engine::Log::Warning("Playfab: no title id is configured; the game runs offline");
        return false;
    }
    // A client from an earlier call is kept, because replacing it would lose its session ticket
    // and the callbacks of its calls in flight.
    if (!client_) client_ = std::make_unique<PlayFabClient>(http->Client());
    return true;
}

// Chooses the login. A stored transfer code goes first unless the progress has moved away; next
// the editor uses its fixed id, and the other platforms use the device identifier. createAccount
// is true, so an id the backend does not know gets an account, which the result reports as
// NewlyCreated.
void PlayFabService::AuthenticateUsingDeviceID()
{
    if (!client_) {
        Engine::Log::Warning("Playfab: not initialised; no login is sent");
        return;
    }
    if (const std::string code = StoredTransferCode(); !code.empty() && !progressMovedAway_) {
        LoginWithStoredCode(code);
        return;
    }
    auto onSuccess = [this](const LoginResult& result) { OnLoginSuccess(result); };
    auto onFailure = [this](const PlayFabError& error) { OnLoginFailure(error); };
    const bool createAccount = true;
    if (platform_ == Engine::RunningPlatform::Editor) {
        loginPending_ = true;
        client_->LoginWithCustomID(kEditorCustomId, createAccount, onSuccess, onFailure);
        return;
    }
    const std::string deviceId = ReturnMobileId();
    if (deviceId.empty()) {
        Engine::Log::Error("Playfab: the device has no identifier; no login is sent");
        return;
    }
    // Set before the call: should the answer come back inside it, the callback's reset to false
    // must be the last write.
    loginPending_ = true;
    switch (platform_) {
    case Engine::RunningPlatform::Android:
        client_->LoginWithAndroidDeviceID(deviceId, OperatingSystemText(), DeviceModelText(), createAccount, onSuccess,
                                          onFailure);
        break;
    case Engine::RunningPlatform::IOS:
        client_->LoginWithIOSDeviceID(deviceId, OperatingSystemText(), DeviceModelText(), createAccount, onSuccess,
                                      onFailure);
        break;
    case Engine::RunningPlatform::Desktop:
    // The editor has already returned above; its label only completes the switch.
    case Engine::RunningPlatform::Editor:
        // The desktop game stands in for a phone: its device identifier is the custom id.
        client_->LoginWithCustomID(deviceId, createAccount, onSuccess, onFailure);
        break;
    }
}

// A configured address wins; the hosted one is built from the title id only when the setting is
// empty.
std::string PlayFabService::BaseUrlFor(const Engine::Settings& settings)
{
    return settings.BackendBaseUrl().empty() ? PlayFabClient::HostedBaseUrl(settings.TitleId())
                                             : settings.BackendBaseUrl();
}

// Prefers the identifier cached by ReadConfiguration and asks the platform again only when that
// was empty. An empty result means no login can be sent.
std::string PlayFabService::ReturnMobileId() const
{
    if (!deviceId_.empty()) return deviceId_;
    const auto* services = GetScene().GetSystem<Engine::PlatformServices>();
    return services ? services->GetDeviceId().Value() : std::string();
}

// Only records the outcome. The profile is pushed or pulled later by ConfigurePlayerData, which
// reads _isNewDevice, and _id names the player whose user data is read.
void PlayFabService::OnLoginSuccess(const LoginResult& result)
{
    _isNewDevice = result.NewlyCreated;
    _id = result.PlayFabId;
    isAuthenticated_ = true;
    loginPending_ = false;
}

// Runs after a failed login and also after a failed user-data push. It drops the waiting pushes
// and forgets the ticket, so later saves stop at HasSession until a new login succeeds.
void PlayFabService::OnLoginFailure(const PlayFabError& error)
{
    isAuthenticated_ = false;
    loginPending_ = false;
    statisticsPacer_.Drop();
    inventoryPacer_.Drop();
    boardPush_->Drop();
    if (client_) client_->ForgetSession();
    Engine::Log::Error(error.GenerateErrorReport());
}

// Without an owner Player() cannot tell whether the profile still exists, so here `playerData`
// must outlive its use by this service.
void PlayFabService::ConfigurePlayerData(PlayerData& playerData) { ConfigurePlayerData(playerData, {}); }

void PlayFabService::ConfigurePlayerData(PlayerData& playerData, std::weak_ptr<const void> owner)
{
    _player = &playerData;
    // A default weak_ptr already reports itself expired. Storing it would make Player() return
    // null for a caller that gave no owner, so the optional stays empty in that case.
    playerOwner_.reset();
    if (!owner.expired()) playerOwner_ = std::move(owner);
    if (progressMovedAway_) StartAnew(playerData);
    // A profile made at an earlier start that never reached the backend counts as new here too.
    const bool localProfileIsNew = playerData.IsNewlyCreated || ProfileStore::AwaitingBackend();
    // The local profile wins when the account was just created or when the profile is not new. A
    // fresh install on a known account (_isNewDevice false, IsNewlyCreated true) goes on to the
    // pull, so its starting values do not overwrite the backend's.
    if (_isNewDevice || !localProfileIsNew) {
        ProfileStore::SetAwaitingBackend(false);
        // The state has to be Synced before the two setters run, or HoldUntilSynced would hold
        // them back.
        syncState_ = SyncState::Synced;
        pushHeld_ = false;
        SetPlayerStatistics(playerData);
        SetPlayerInventory(playerData);
        return;
    }
    syncState_ = SyncState::Pulling;
    // Both flags are cleared before the requests go out, so that only answers to this pull can
    // complete it.
    statisticsPulled_ = false;
    inventoryPulled_ = false;
    GetPlayerStatistics();
    GetPlayerInventory();
}

// True tells the caller not to send. The request is remembered in pushHeld_, not as a snapshot,
// because PullAnswered later sends the whole merged profile. Only the first held save is logged.
bool PlayFabService::HoldUntilSynced(const char* what)
{
    if (syncState_ == SyncState::Synced) return false;
    if (!pushHeld_)
        Engine::Log::Info(std::string("Playfab: the profile has not met the backend's copy yet; ") + what +
                          " go out after the pull");
    pushHeld_ = true;
    return true;
}

// Once both pulls are in, the profile has met the backend's copy: saves push again, and a save
// held back meanwhile sends the merged profile now.
void PlayFabService::PullAnswered(bool& answered)
{
    // `answered` refers to one of the two pulled flags, so it must be set before the check below.
    // Whichever answer comes second then finds both true.
    answered = true;
    if (syncState_ != SyncState::Pulling || !statisticsPulled_ || !inventoryPulled_) return;
    syncState_ = SyncState::Synced;
    ProfileStore::SetAwaitingBackend(false);
    PlayerData* player = Player();
    if (!pushHeld_ || !player) return;
    pushHeld_ = false;
    SetPlayerStatistics(*player);
    SetPlayerInventory(*player);
}

// Returns null once a given owner has expired. Callbacks ask here when the answer arrives, because
// the profile may have gone since the request.
PlayerData* PlayFabService::Player() const
{
    if (playerOwner_ && playerOwner_->expired()) return nullptr;
    return _player;
}

// `consequence` ends the log line, as in "Playfab: not logged in; the statistics stay local".
bool PlayFabService::HasSession(std::string_view consequence) const
{
    if (client_ && client_->HasSession()) return true;
    Engine::Log::Info("Playfab: not logged in; " + std::string(consequence));
    return false;
}

void PlayFabService::SetPlayerStatistics(const PlayerData& player)
{
    // The session is tested first, so a save made while logged out is not marked as held.
    if (!HasSession("the statistics stay local") || HoldUntilSynced("the statistics")) return;
    // The snapshot replaces one still waiting, so several saves within the pacer's spacing become
    // one push with the newest values. When Ask refuses, OnUpdate sends it later.
    statisticsToSend_ = StatisticsOf(player);
    if (statisticsPacer_.Ask(PushPacer::Clock::now())) SendStatistics();
    boardPush_->Save(*client_, player);
}

// Sends one statistic at once, past both the pacer and the hold; SubmitScore checks the sync state
// itself. The counter rises before the call because a call without a session fails before it
// returns, and PushesSettled relies on the count.
void PlayFabService::SetPlayerStatistics(const std::string& name, std::int32_t value)
{
    if (!HasSession("the statistic stays local")) return;
    ++singleStatisticsInFlight_;
    client_->UpdatePlayerStatistics(
        {{name, value}},
        [this] {
            --singleStatisticsInFlight_;
            Engine::Log::Info("PlayFab: Updated statistics!");
        },
        [this](const PlayFabError& error) {
            --singleStatisticsInFlight_;
            Engine::Log::Info(error.GenerateErrorReport());
        });
}

void PlayFabService::SendStatistics()
{
    // The session may have ended while the push waited. Dropping it stops OnUpdate from trying
    // again every frame.
    if (!client_ || !client_->HasSession()) {
        statisticsPacer_.Drop();
        return;
    }
    // Marked as sent before the call, so that an answer given inside it still comes after. Both
    // callbacks report Answered, since a failure also ends the flight.
    statisticsPacer_.Sent(PushPacer::Clock::now());
    client_->UpdatePlayerStatistics(
        statisticsToSend_,
        [this] {
            statisticsPacer_.Answered();
            Engine::Log::Info("PlayFab: Updated statistics!");
        },
        [this](const PlayFabError& error) {
            statisticsPacer_.Answered();
            Engine::Log::Info(error.GenerateErrorReport());
        });
}

void PlayFabService::SetPlayerInventory(const PlayerData& playerData)
{
    if (!HasSession("the user data stays local") || HoldUntilSynced("the user data")) return;
    inventoryToSend_ = InventoryOf(playerData);
    if (inventoryPacer_.Ask(PushPacer::Clock::now())) SendInventory();
}

void PlayFabService::SendInventory()
{
    if (!client_ || !client_->HasSession()) {
        inventoryPacer_.Drop();
        return;
    }
    inventoryPacer_.Sent(PushPacer::Clock::now());
    client_->UpdateUserData(
        inventoryToSend_, [this](const UpdateUserDataResult& result) { SetInventorySuccess(result); },
        [this](const PlayFabError& error) {
            // The pacer is told of the answer first; OnLoginFailure then drops what is still owed
            // and ends the session.
            inventoryPacer_.Answered();
            OnLoginFailure(error);
        });
}

void PlayFabService::SetInventorySuccess(const UpdateUserDataResult& result)
{
    (void)result;
    inventoryPacer_.Answered();
    Engine::Log::Info("Playfab: Updated player inventory!");
}

// A failed read is only logged. Its flag stays false, so the state remains Pulling and saves stay
// held instead of overwriting a copy that was never read.
void PlayFabService::GetPlayerStatistics()
{
    if (!HasSession("the backend's statistics are not read")) return;
    client_->GetPlayerStatistics([this](const GetPlayerStatisticsResult& result) { HandlePlayerStatistics(result); },
                                 [](const PlayFabError& error) { Engine::Log::Info(error.GenerateErrorReport()); });
}

void PlayFabService::HandlePlayerStatistics(const GetPlayerStatisticsResult& result)
{
    PlayerData* player = Player();
    if (!player) return;
    MergeStatistics(result, *player);
    // Saving comes before PullAnswered, while the state is still Pulling. A push asked for during
    // the save is thus held and goes out once, with both halves merged.
    player->Save();
    PullAnswered(statisticsPulled_);
}

// Backend values replace local ones, and names outside the table are skipped. The range check runs
// after all values are in. pushHeld_ is set before the caller reaches PullAnswered, which would
// otherwise find nothing to send back.
void PlayFabService::MergeStatistics(const GetPlayerStatisticsResult& result, PlayerData& player)
{
    LogProblems("statistics", result.Problems);
    for (const StatisticValue& statistic : result.Statistics)
        if (std::int32_t* field = StatisticFieldOf(player, statistic.StatisticName)) *field = statistic.Value;
    std::vector<std::string> outOfRange;
    player.Statistics.BringIntoRange("", outOfRange);
    if (!outOfRange.empty()) {
        Engine::Log::Warning("Playfab: the backend's statistics are out of range: " + Joined(outOfRange));
        pushHeld_ = true; // the corrected values go back once the pull is complete
    }
}

void PlayFabService::GetPlayerInventory()
{
    if (!HasSession("the backend's user data is not read")) return;
    client_->GetUserData(
        _id, [this](const GetUserDataResult& result) { HandlePlayerInventory(result); },
        [](const PlayFabError& error) { Engine::Log::Info(error.GenerateErrorReport()); });
}

void PlayFabService::HandlePlayerInventory(const GetUserDataResult& result)
{
    PlayerData* player = Player();
    if (!player) return;
    MergeInventory(result, *player);
    player->Save();
    PullAnswered(inventoryPulled_);
}

// Keys missing from the answer leave their local values alone, and unknown keys are ignored.
// Balances are replaced, while unlock strings and cosmetics are merged.
void PlayFabService::MergeInventory(const GetUserDataResult& result, PlayerData& player)
{
    LogProblems("user data", result.Problems);
    PlayerInventory& inventory = player.Inventory;
    for (const UserDataRecord& record : result.Data) {
        if (record.Key == kSoftCurrencyKey)
            MergeCurrency(record, inventory.SoftCurrency);
        else if (record.Key == kHardCurrencyKey)
            MergeCurrency(record, inventory.HardCurrency);
        else if (record.Key == kClothingKey)
            MergeUnlocks(record, inventory.ClothingUnlockedData);
        else if (record.Key == kFootballKey)
            MergeUnlocks(record, inventory.FootballUnlockedData);
        else if (record.Key == kCosmeticsKey)
            MergeCosmetics(record, GetScene());
    }
}

void PlayFabService::SubmitScore(const std::string& leaderboardId, std::int64_t score)
{
    if (!isAuthenticated_) {
        Engine::Log::Info("Leaderboard: not logged in; score " + std::to_string(score) + " for \"" + leaderboardId +
                          "\" stays local");
        return;
    }
    if (syncState_ != SyncState::Synced) {
        // A best of a profile that has not met the backend's copy may be below the player's real
        // best there; the next best after the merge is submitted.
        Engine::Log::Info("Leaderboard: the profile has not met the backend's copy yet; score " +
                          std::to_string(score) + " for \"" + leaderboardId + "\" stays local");
        return;
    }
    // The statistic is 32 bits wide, so larger scores stop at the limit: 3000000000 is sent as
    // 2147483647, where a bare cast would turn it negative.
    const auto value = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        score, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    SetPlayerStatistics(leaderboardId, value);
}

namespace {

// Wraps the caller's callback to log skipped rows first. The name is owned by the lambda because
// the caller's string may be gone when the answer arrives, and an empty callback is allowed.
PlayFabService::BoardAnswer LoggedBoardAnswer(std::string statisticName, PlayFabService::BoardAnswer onAnswer)
{
    return
        [statisticName = std::move(statisticName), onAnswer = std::move(onAnswer)](const GetLeaderboardResult& result) {
            if (!result.Problems.empty())
                Engine::Log::Warning("Playfab: unusable rows of the board \"" + statisticName +
                                     "\" were skipped: " + Joined(result.Problems));
            if (onAnswer) onAnswer(result);
        };
}

// Logs the failure before passing it on, so it leaves a trace even when the caller gave no
// handler.
PlayFabService::BoardFailure LoggedBoardFailure(PlayFabService::BoardFailure onFailure)
{
    return [onFailure = std::move(onFailure)](const PlayFabError& error) {
        Engine::Log::Info(error.GenerateErrorReport());
        if (onFailure) onFailure(error);
    };
}

// Gives offline play the same error form as a failed call. Its report reads
// "/Client/GetLeaderboard: NotLoggedIn: the game runs offline", without parentheses because both
// codes stay zero.
PlayFabError NoClientError(std::string_view call)
{
    PlayFabError error;
    error.ApiEndpoint = "/Client/" + std::string(call);
    error.Error = "NotLoggedIn";
    error.ErrorMessage = "the game runs offline";
    return error;
}

} // namespace

void PlayFabService::GetLeaderboard(const std::string& statisticName, std::int64_t startPosition, int maxResults,
                                    BoardAnswer onAnswer, BoardFailure onFailure)
{
    // With no client the failure callback runs before this method returns, so a caller must have
    // its own state ready before asking.
    if (!client_) {
        if (onFailure) onFailure(NoClientError("GetLeaderboard"));
        return;
    }
    client_->GetLeaderboard(statisticName, startPosition, maxResults,
                            LoggedBoardAnswer(statisticName, std::move(onAnswer)),
                            LoggedBoardFailure(std::move(onFailure)));
}

void PlayFabService::GetLeaderboardAroundPlayer(const std::string& statisticName, int maxResults,
                                                const std::optional<std::string>& playFabId, BoardAnswer onAnswer,
                                                BoardFailure onFailure)
{
    if (!client_) {
        if (onFailure) onFailure(NoClientError("GetLeaderboardAroundPlayer"));
        return;
    }
    client_->GetLeaderboardAroundPlayer(statisticName, maxResults, playFabId,
                                        LoggedBoardAnswer(statisticName, std::move(onAnswer)),
                                        LoggedBoardFailure(std::move(onFailure)));
}

void PlayFabService::PushBoards(const PlayerData& player)
{
    // Unlike the setters, this neither logs nor sets pushHeld_: a call made before the profile is
    // synced is not remembered.
    if (!client_ || !client_->HasSession() || syncState_ != SyncState::Synced) return;
    boardPush_->Save(*client_, player);
}

// Covers statistics, boards and single scores, but not the user data; PushesIdle adds that.
bool PlayFabService::PushesSettled() const
{
    return !statisticsPacer_.Owed() && !statisticsPacer_.InFlight() && !boardPush_->Busy() &&
           singleStatisticsInFlight_ == 0;
}

bool PlayFabService::PushesIdle() const
{
    return PushesSettled() && !inventoryPacer_.Owed() && !inventoryPacer_.InFlight();
}

void PlayFabService::Describe(nlohmann::json& out) const
{
    out["playerId"] = _id;
    out["authenticated"] = isAuthenticated_;
    // Indexed by the numeric value of transfer_.status, so the names must follow the order of that
    // enum, and a new status needs its name at the same position.
    static constexpr const char* kStatusNames[] = {"Idle", "Working", "CodeReady", "Arrived", "Moved", "Failed"};
    out["transfer"] = {{"status", kStatusNames[static_cast<int>(transfer_.status)]},
                       {"code", transfer_.code},
                       {"message", transfer_.message}};
}

} // namespace Code::Game
