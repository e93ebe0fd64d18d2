/*
 * Shows a share card while the game-over screen is open after a kick of the day, and shares the
 * result as a line of text and a captured picture. OnUpdate notes during recording whether the run
 * is a daily one, shows the card once a result exists, and calls Fill once per kick. Fill sets the
 * texts, paints the curve and starts AskRank, whose answer arrives later through SetRank. SetRank
 * also rebuilds line_, the text that Share logs and writes, so Fill calls it after setting date_
 * and distance_.
 */
#include "game/daily/DailyShare.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Wait.h"
#include "engine/platform/Folders.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/backend/GetLeaderboardResult.h"
#include "game/backend/PlayFabError.h"
#include "game/backend/PlayFabService.h"
#include "game/core/GameController.h"
#include "game/ui/custom/ItemPicture.h"
#include "game/ui/custom/ShareButton.h"
#include "game/daily/DailyKick.h"
#include "game/ghost/GhostKeeper.h"
#include "game/ghost/KickRecorder.h"
#include "game/parabola/Ball.h"
#include "game/ui/GameOverUIController.h"

namespace Code::Game::Daily {

std::string DailyShare::Line(std::string_view date, float distance, std::optional<int> rank)
{
    std::string line = "Kick of the day " + std::string(date) + ": " + Parabola::Ball::FormatDistance(distance);
    // A missing rank, or one below 1, leaves the suffix out; rank 3 ends the line with #3.
    if (rank && *rank > 0) line += " \xC2\xB7 #" + std::to_string(*rank);
    return line;
}

void DailyShare::OnStart()
{
    if (Engine::UI::Button* button = shareButton.Get()) button->OnClick().AddListener([this] { Share(); });
    if (Engine::SceneObject* c = card.Get()) c->SetActive(false);
}

bool DailyShare::Shown() const
{
    const Engine::SceneObject* c = card.Get();
    return c && c->ActiveSelf();
}

void DailyShare::SetRank(std::optional<int> rank)
{
    rank_ = rank;
    if (Engine::UI::TextLabel* label = rankText.Get())
        label->SetText(rank && *rank > 0 ? "#" + std::to_string(*rank) : std::string("#-"));
    // Before the first card is filled there is no date, so line_ stays empty and Share declines.
    if (!date_.empty()) line_ = Line(date_, distance_, rank_);
}

void DailyShare::OnUpdate()
{
    const Ghost::KickRecorder* from = recorder.Get();
    if (!from) return;
    // A kick of the day stays active from its tap until the game comes back to the menu.
    if (from->Recording()) {
        // Keeps its last value once recording stops, so the card's condition does not depend on
        // the attempt still being active.
        dailyRun_ = DailyKick::Running() != nullptr;
    }
    const auto* gameOver = GameController::Instance().GameOverUIController.Get();
    const bool show = dailyRun_ && from->HasResult() && gameOver && gameOver->IsOpen();
    if (Engine::SceneObject* c = card.Get(); c && c->ActiveSelf() != show) c->SetActive(show);
    // The kick's time identifies it; Fill stores it in shownKick_, so the painting and the rank
    // request happen once per kick, not each frame.
    if (show && from->KickFixedTime() != shownKick_) Fill(*from);
}

void DailyShare::Fill(const Ghost::KickRecorder& from)
{
    shownKick_ = from.KickFixedTime();
    const DailyKick* daily = DailyKick::Registered();
    date_ = daily ? daily->Today().Text() : std::string();
    distance_ = from.Breakdown().distance;
    if (Engine::UI::TextLabel* label = dateText.Get()) label->SetText(date_);
    if (Engine::UI::TextLabel* label = distanceText.Get()) label->SetText(Parabola::Ball::FormatDistance(distance_));
    // Shows the rank known so far until AskRank answers, and rebuilds line_ from the new date and
    // distance.
    SetRank(rank_);

    const Ghost::GhostKeeper* keeper = Ghost::GhostKeeper::Registered();
    Engine::Image pixels(kPictureWidth, kPictureHeight, 4);
    Ghost::KickCurve::Paint(pixels, &from.Path(), keeper ? keeper->Racing() : nullptr, look);
    if (!texture_) {
        Engine::TextureSettings settings;
        settings.filter = Engine::TextureFilter::Linear;
        settings.wrap = Engine::TextureWrap::Clamp;
        texture_ = std::make_shared<Engine::Texture>(std::move(pixels), settings, "DayCurve");
    } else {
        texture_->SetPixels(std::move(pixels));
    }
    if (UI::ItemPicture* shown = picture.Get()) shown->Show(texture_);
    StartRoutine(AskRank());
}

Engine::Routine DailyShare::AskRank()
{
    co_await Engine::Wait::Seconds(1.0f);
    // Looked up after the wait, since either may have come or gone during it.
    PlayFabService* service = PlayFabService::Registered();
    const DailyKick* daily = DailyKick::Registered();
    if (!service || !daily || !service->IsAuthenticated()) co_return;
    // The reply can arrive after this component is gone; the expired token then stops the callback
    // before it uses the component.
    const std::weak_ptr<int> alive = alive_;
    const std::string me = service->ID();
    service->GetLeaderboardAroundPlayer(
        daily->Today().StatisticName(), 1, std::nullopt,
        [this, alive, me](const GetLeaderboardResult& board) {
            if (alive.expired()) return;
            // Only the player's own row counts; its Position starts at 0, so 0 becomes rank 1.
            for (const PlayerLeaderboardEntry& row : board.Leaderboard)
                if (row.PlayFabId == me) SetRank(static_cast<int>(row.Position + 1));
        },
        [](const PlayFabError&) {});
}

void DailyShare::Share()
{
    if (line_.empty()) {
        Engine::Log::Info("Daily share: no kick of the day to share yet");
        return;
    }
    Engine::Log::Info("Daily share: " + line_);
    WriteLine();
    if (UI::ShareButton* button = capture.Get())
        button->Capture();
    else
        Engine::Log::Warning("Daily share: the card has no capture; only the line is kept");
}

void DailyShare::WriteLine()
{
    const auto* services = GetScene().GetSystem<Engine::PlatformServices>();
    if (!services) return;
    const std::filesystem::path folder = services->GetFolders().TemporaryCacheFolder();
    Engine::Folders::CreateFolder(folder);
    // Binary mode keeps the line end a single newline character on every platform, and trunc drops
    // the previous line.
    std::ofstream out(folder / kTextFileName, std::ios::binary | std::ios::trunc);
    out << line_ << '\n';
    if (!out)
        Engine::Log::Warning("Daily share: the line could not be written to " + (folder / kTextFileName).string());
}

void DailyShare::Describe(nlohmann::json& out) const
{
    out["shown"] = Shown();
    out["line"] = line_;
    // 0 stands for a rank not known yet; shown ranks start at 1.
    out["rank"] = rank_ ? *rank_ : 0;
}

} // namespace Code::Game::Daily
