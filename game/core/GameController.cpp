/*
 * Loads or creates the profile, starts the game around it and carries out changes to it. OnCreate
 * loads the profile first because the haptics, audio and card steps read it. The login runs in a
 * routine of its own and hands the profile to the backend service once authenticated. Balance and
 * unlock changes edit PlayerData in place and end in SavePlayerData; level rises do not, so their
 * caller has to save.
 */
#include "game/core/GameController.h"
#include "game/daily/DailyKick.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/CanvasScaler.h"
#include "game/backend/PlayFabService.h"
#include "game/base/WaitForDone.h"
#include "game/core/Clothing.h"
#include "game/core/Country.h"
#include "game/core/Face.h"
#include "game/core/Football.h"
#include "game/core/Goal.h"
#include "game/core/GoalsHolder.h"
#include "game/core/Platform.h"
#include "game/core/PlayercardBackground.h"
#include "game/core/ProfileStore.h"
#include "game/ui/custom/CharacterMenuUIController.h"
#include "game/ui/custom/FootballMenuUIController.h"
#include "game/ui/custom/ItemBuyPopupMenuUIController.h"
#include "game/ui/custom/Playercard.h"
#include "game/ui/custom/PlayercardMenuUIController.h"
#include "game/parabola/Ball.h"
#include "game/parabola/ParabolaController.h"
#include "game/core/PlayerInputController.h"
#include "game/timedtap/TimedTapController.h"
#include "game/core/AudioController.h"
#include "game/ui/GameOverUIController.h"
#include "game/ui/InGameUIController.h"
#include "game/ui/MainMenuUIController.h"
#include "game/ui/SettingsMenuUIController.h"

namespace Code::Game {

namespace {

constexpr float kLoginTimeoutSeconds = 5.0f;
constexpr int kMaxUpgradeLevel = 99;

// The float's shortest text that reads back as the same float ("0.5625", "0.46153846").
std::string FloatText(float value)
{
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

// Adds in 64 bits and clamps before narrowing: 2147483600 plus 100 gives 2147483647, not a
// negative balance.
std::int32_t SaturatingAdd(std::int32_t balance, std::int64_t change)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(static_cast<std::int64_t>(balance) + change,
                                                              std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// Also pulls a stored level back into 1 to 99: -5 becomes 1 and returns true, 98 becomes 99 and
// returns true, while 99 and 150 both end at 99 and return false.
bool RaiseLevel(std::int32_t& level)
{
    const bool belowMax = level < kMaxUpgradeLevel;
    level = belowMax ? std::max(level + 1, 1) : kMaxUpgradeLevel;
    return belowMax;
}

// True means the slot exists, not that it was locked before: unlocking an open slot again also
// returns true.
bool Unlock(std::string& unlocks, std::int32_t index, const char* what)
{
    if (index < 0 || static_cast<std::size_t>(index) >= unlocks.size()) {
        Engine::Log::Error(std::string(what) + ": slot " + std::to_string(index) + " is outside the unlock string of " +
                           std::to_string(unlocks.size()) + " characters");
        return false;
    }
    unlocks[static_cast<std::size_t>(index)] = '1';
    return true;
}

// Only lengthens: missing slots are filled with '0', which reads as locked, and characters beyond
// kUnlockSlots are kept.
void PadUnlocks(std::string& unlocks)
{
    if (unlocks.size() < PlayerInventory::kUnlockSlots) unlocks.resize(PlayerInventory::kUnlockSlots, '0');
}

// A missing screen is logged under its field name and skipped, so the remaining screens are still
// initialised.
template <class Screen>
void InitializeScreen(const Engine::Handle<Screen>& screen, GameController& controller, const char* field)
{
    if (Screen* s = screen.Get())
        s->Initialize(&controller);
    else
        Engine::Log::Error(std::string("GameController: ") + field + " is not set");
}

} // namespace

GameController::GameController() = default;
GameController::~GameController() = default;

void GameController::AssignScaler(Engine::UI::CanvasScaler* canvasScaler) { scaler = canvasScaler; }

void GameController::OnCreate()
{
    PlayerData = LoadLocalPlayerData();
    PlayerData.SetCorrectClothing();
    PlayerData.SetCorrectBall();
    InitializeUI();
    // This z and the speed below are the baselines SetParabolaEndPoint works from, so they are
    // read before any kick can move the end point. If either object is missing, its baseline stays
    // 0.
    if (Engine::SceneObject* endPoint = parabolaEndPoint.Get())
        parabolaStartEndPointZ = endPoint->GetTransform().Position().z;
    if (Parabola::ParabolaController* flight = BallParabolaController.Get()) startBallSpeed = flight->Speed;
    // The wait for the login happens inside the routine, so the steps below do not depend on its
    // outcome.
    StartRoutine(ConnectToPlayfab());
    ApplyHapticsSetting();
    AudioController::Instance().Initialize();
    UpdatePlayerCards();
    AdaptUiScaling();
}

// Has three outcomes: an unreadable or empty document gives a new profile, a readable one with
// problems is repaired and saved again, and a clean one is returned without a write.
Code::Game::PlayerData GameController::LoadLocalPlayerData()
{
    const std::string stored = ProfileStore::ReadDocument();
    std::vector<std::string> problems;
    std::optional<Code::Game::PlayerData> loaded = Code::Game::PlayerData::CreateFromJSON(stored, &problems);

    if (!loaded) {
        // An empty text means nothing was stored, so there is nothing to keep aside and no
        // warning.
        if (!stored.empty()) {
            // Never thrown away: a later backend pull or a support request can still recover it.
            const auto key = ProfileStore::KeepUnreadable(stored);
            Engine::Log::Warning("The stored profile is not readable; it is kept under \"" + key.value_or("?") +
                                 "\" and a new profile is started");
        }
        Code::Game::PlayerData created;
        created.IsNewlyCreated = true;
        created.Save();
        ProfileStore::SetAwaitingBackend(true);
        return created;
    }

    // Set whatever the document held, so a profile read from the store does not count as new.
    loaded->IsNewlyCreated = false;
    // Padding comes before the save below, so a repaired document is written with its full-length
    // unlock strings.
    PadUnlocks(loaded->Inventory.ClothingUnlockedData);
    PadUnlocks(loaded->Inventory.FootballUnlockedData);
    if (!problems.empty()) {
        const auto key = ProfileStore::KeepUnreadable(stored);
        for (const std::string& problem : problems)
            Engine::Log::Warning("Stored profile: " + problem + " (the document is kept under \"" + key.value_or("?") +
                                 "\")");
        // The repaired profile replaces the document at once, so the next start does not keep the
        // same text aside again.
        loaded->Save();
    }
    // The move is explicit because returning *loaded by itself would copy the whole profile out of
    // the optional.
    return std::move(*loaded);
}

void GameController::InitializeUI()
{
    InitializeScreen(PlayercardMenuUIController, *this, "PlayercardMenuUIController");
    InitializeScreen(MainMenuUIController, *this, "MainMenuUIController");
    InitializeScreen(InGameUIController, *this, "InGameUIController");
    InitializeScreen(FootballMenuUIController, *this, "FootballMenuUIController");
    InitializeScreen(characterMenuUIController, *this, "characterMenuUIController");
    InitializeScreen(GameOverUIController, *this, "GameOverUIController");
    InitializeScreen(SettingsMenuUIController, *this, "SettingsMenuUIController");
    InitializeScreen(BuyItemPopupUICOntroller, *this, "BuyItemPopupUICOntroller");
}

Engine::Routine GameController::ConnectToPlayfab()
{
    PlayFabService::Instance().Initialize();
    // Ends as soon as the login succeeds or when the time runs out, so the result has to be read
    // again afterwards.
    co_await Engine::Wait::Custom(std::make_shared<Base::WaitForDone>(
        kLoginTimeoutSeconds, [] { return PlayFabService::Instance().IsAuthenticated(); }, GetScene().Time()));
    const bool authenticated = PlayFabService::Instance().IsAuthenticated();
    Engine::Log::Info(std::string("Playfab: UserAuthenticated(") + (authenticated ? "True" : "False") + ")");
    // After the wait there are three cases: logged in goes straight to the merge, still pending
    // waits for the answer, and neither gives up and leaves the profile local.
    if (!authenticated && PlayFabService::Instance().LoginPending()) {
        // A slow login still meets the backend's copy before anything is pushed: the merge waits
        // for its answer (the HTTP time-out bounds it), and the saves meanwhile stay local.
        co_await Engine::Wait::Until([] { return !PlayFabService::Instance().LoginPending(); });
        if (!PlayFabService::Instance().IsAuthenticated()) co_return;
        Engine::Log::Info("Playfab: the login answered after the wait; the profile meets the backend's copy now");
    } else if (!authenticated) {
        co_return;
    }
    // Reached only with an authenticated login, whether it came in time or late.
    PlayFabService::Instance().ConfigurePlayerData(PlayerData, LifeToken());
}

void GameController::ApplyHapticsSetting()
{
    if (Engine::Haptics* haptics = Platform::Haptics(GetScene()))
        haptics->SetEnabled(PlayerData.Settings.HapticsOn);
    else
        Engine::Log::Warning("GameController: no haptics service; the haptics setting is not applied");
}

// Tests from wide to narrow, and the first match wins. Each limit lies just under its ratio: 3/4
// is 0.75 and gives "4:3", 9/16 is 0.5625 and gives "9:16", 6/13 is about 0.4615 and gives "13:6".
// 0.45 matches none.
GameController::UiScaling GameController::UiScalingFor(double a)
{
    if (a >= 0.74) return {"4:3", 0.0f};
    if (a >= 0.56) return {"9:16", 0.4f};
    if (a >= 0.46) return {"13:6", 0.4f};
    return {};
}

void GameController::AdaptUiScaling()
{
    const float aspect = GetScene().GetInput().AspectRatio();
    const UiScaling scaling = UiScalingFor(aspect);
    // A null label means no match, and then the weight of 0 in the result must not reach the
    // scaler.
    if (scaling.label) {
        Engine::Log::Info(scaling.label);
        if (Engine::UI::CanvasScaler* s = scaler.Get()) s->SetMatchWidthOrHeight(scaling.match);
    }
    Engine::Log::Info(FloatText(aspect));
}

void GameController::SavePlayerData()
{
    // The local write comes first and does not depend on the login, so a change made offline is
    // still stored.
    PlayerData.Save();
    PlayFabService& backend = PlayFabService::Instance();
    if (backend.IsAuthenticated()) {
        backend.SetPlayerStatistics(PlayerData);
        backend.SetPlayerInventory(PlayerData);
    }
    UpdatePlayerCards();
}

void GameController::UpdatePlayerCards()
{
    if (UI::Playercard* card = mainMenuCard.Get()) card->UpdatePlayerCard(PlayerData);
    if (UI::Playercard* card = bigPlayerCard.Get()) card->UpdatePlayerCard(PlayerData);
}

void GameController::Reset()
{
    // Registered() may be null, and then there is no attempt to end; the three controllers below
    // are used without such a test.
    if (Daily::DailyKick* daily = Daily::DailyKick::Registered()) daily->EndAttempt();
    TimedTap::TimedTapController::Instance().Reset();
    PlayerInputController::Instance().Reset();
    Parabola::Ball::Instance().Reset();
    if (auto* screen = GameOverUIController.Get()) screen->Close(0.0f);
    if (auto* screen = MainMenuUIController.Get()) screen->Open(0.0f);
}

void GameController::AddSoftCurrency(std::int32_t amount)
{
    PlayerData.Inventory.SoftCurrency = SaturatingAdd(PlayerData.Inventory.SoftCurrency, amount);
    SavePlayerData();
}

void GameController::AddHardCurrency(std::int32_t amount)
{
    PlayerData.Inventory.HardCurrency = SaturatingAdd(PlayerData.Inventory.HardCurrency, amount);
    SavePlayerData();
}

void GameController::SubtractSoftCurrency(std::int32_t amount)
{
    // The amount is widened before the minus sign because -2147483648 has no positive counterpart
    // in 32 bits.
    PlayerData.Inventory.SoftCurrency =
        SaturatingAdd(PlayerData.Inventory.SoftCurrency, -static_cast<std::int64_t>(amount));
    SavePlayerData();
}

void GameController::SubtractHardCurrency(std::int32_t amount)
{
    PlayerData.Inventory.HardCurrency =
        SaturatingAdd(PlayerData.Inventory.HardCurrency, -static_cast<std::int64_t>(amount));
    SavePlayerData();
}

bool GameController::IncreasePowerLevel() { return RaiseLevel(PlayerData.Statistics.PowerLevel); }

bool GameController::IncreaseBounceLevel() { return RaiseLevel(PlayerData.Statistics.BounceLevel); }

void GameController::UnlockClothing(std::int32_t index)
{
    // An index outside the string leaves the profile as it was, so there is no save, push or card
    // redraw.
    if (Unlock(PlayerData.Inventory.ClothingUnlockedData, index, "UnlockClothing")) SavePlayerData();
}

void GameController::UnlockFootball(std::int32_t index)
{
    if (Unlock(PlayerData.Inventory.FootballUnlockedData, index, "UnlockFootball")) SavePlayerData();
}

void GameController::Describe(nlohmann::json& out) const
{
    out["SoftCurrency"] = PlayerData.Inventory.SoftCurrency;
    out["HardCurrency"] = PlayerData.Inventory.HardCurrency;
    out["PowerLevel"] = PlayerData.Statistics.PowerLevel;
    out["BounceLevel"] = PlayerData.Statistics.BounceLevel;
    out["IsNewlyCreated"] = PlayerData.IsNewlyCreated;
}

} // namespace Code::Game
