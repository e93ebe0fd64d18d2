/*
 * Works as a small state machine driven by the banner: Arm on the frame it appears, SendReads once
 * when the service is ready, Disarm on the frame it goes. Two independent reads each fill their
 * own place, and Answered builds the text once both have come in. The callbacks capture
 * generation_ and a weak reference to alive_, so a late answer can tell whether its card and this
 * component still exist.
 */
#include "game/ui/BestRankLine.h"

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/TextLabel.h"
#include "game/backend/GetLeaderboardResult.h"
#include "game/backend/PlayFabError.h"
#include "game/backend/PlayFabService.h"
#include "game/board/NationTable.h"
#include "game/core/Country.h"
#include "game/core/GameController.h"

namespace Code::Game::UI {

namespace {

std::string Replaced(std::string text, std::string_view placeholder, const std::string& value)
{
    // Replaces the first occurrence only. A text without the placeholder comes back unchanged, so
    // filling in {country} does no harm to worldOnlyFormat.
    if (const auto at = text.find(placeholder); at != std::string::npos) text.replace(at, placeholder.size(), value);
    return text;
}

// The caller's place (from 1) in an around-the-player answer.
std::optional<std::int64_t> OwnPlace(const GetLeaderboardResult& result, const std::string& playFabId)
{
    // Position counts from 0, so 36 becomes place 37.
    for (const PlayerLeaderboardEntry& entry : result.Leaderboard)
        if (entry.PlayFabId == playFabId) return entry.Position + 1;
    return std::nullopt;
}

} // namespace

void BestRankLine::OnUpdate()
{
    const Engine::SceneObject* banner = newBestBanner.Get();
    const bool bannerShown = banner && banner->ActiveInHierarchy();
    if (bannerShown && !armed_) Arm();
    if (!bannerShown && armed_) Disarm();
    if (!armed_ || sent_) return;
    const PlayFabService* service = PlayFabService::Registered();
    if (!service || !service->IsAuthenticated()) return;
    // The time runs from Arm, not from sign-in: if sign-in completes five seconds after the banner
    // appeared, the reads go out at once, settled or not.
    if (service->PushesSettled() || std::chrono::steady_clock::now() - armedAt_ >= kSettleSeconds) SendReads();
}

void BestRankLine::Arm()
{
    armed_ = true;
    sent_ = false;
    armedAt_ = std::chrono::steady_clock::now();
    answers_ = 0;
    worldPlace_.reset();
    nationPlace_.reset();
    if (Engine::UI::TextLabel* text = label.Get()) text->Object().SetActive(false);
    PlayFabService* service = PlayFabService::Registered();
    if (const Code::Game::GameController* game = controller.Get(); service && game)
        service->PushBoards(game->PlayerData);
}

void BestRankLine::Disarm()
{
    armed_ = false;
    ++generation_; // late answers belong to a card that has gone
    if (Engine::UI::TextLabel* text = label.Get()) text->Object().SetActive(false);
}

void BestRankLine::SendReads()
{
    // Set before the checks below, so a missing controller costs this card its line instead of
    // causing a new attempt every frame.
    sent_ = true;
    PlayFabService* service = PlayFabService::Registered();
    const Code::Game::GameController* game = controller.Get();
    if (!service || !game) return;
    const ECountry country = game->PlayerData.Country;
    countryName_.clear();
    for (const auto& known : game->Countries)
        if (known && known->CountryCode == country) countryName_ = known->Name;
    std::string world = "highscore_distance";
    if (const auto* services = GetScene().GetSystem<Engine::PlatformServices>())
        if (!services->GetSettings().LeaderboardId().empty()) world = services->GetSettings().LeaderboardId();

    const std::string me = service->ID();
    const std::uint64_t generation = generation_;
    // Makes one success callback per board. place refers to a member of this component, so alive
    // has to be tested first: once the component is gone, neither generation_ nor place may be
    // touched.
    auto read = [this, me, generation, alive = std::weak_ptr<int>(alive_)](std::optional<std::int64_t>& place) {
        return [this, me, generation, alive, &place](const GetLeaderboardResult& result) {
            if (alive.expired() || generation != generation_) return;
            place = OwnPlace(result, me);
            ++answers_;
            Answered();
        };
    };
    auto failed = [](const PlayFabError&) {}; // the service logged it; the line stays hidden
    service->GetLeaderboardAroundPlayer(world, 1, std::nullopt, read(worldPlace_), failed);
    service->GetLeaderboardAroundPlayer(Board::NationTable::StatisticName(country), 1, std::nullopt, read(nationPlace_),
                                        failed);
}

void BestRankLine::Answered()
{
    Engine::UI::TextLabel* text = label.Get();
    // The answers may come in either order. A failed read is not counted, so answers_ stays below
    // 2. A missing world place also keeps the line hidden, while a missing nation place only
    // selects the shorter format.
    if (answers_ < 2 || !worldPlace_ || !text) return;
    std::string line = Replaced(nationPlace_ ? format : worldOnlyFormat, "{world}", std::to_string(*worldPlace_));
    if (nationPlace_) line = Replaced(line, "{nation}", std::to_string(*nationPlace_));
    text->SetText(Replaced(line, "{country}", countryName_));
    text->Object().SetActive(true);
}

void BestRankLine::Describe(nlohmann::json& out) const
{
    const Engine::UI::TextLabel* text = label.Get();
    out["shown"] = text && text->Object().ActiveSelf() ? text->Text() : "";
}

} // namespace Code::Game::UI
