/*
 * Runs a daily attempt from the button press to the return to the menu. StartAttempt spends an
 * attempt, sets active_ and attemptDate_, lends the game the day's loadout and field, and then
 * kicks; OnRunEnded records the distance while active_ still holds; EndAttempt clears it and
 * withdraws the loadout and field. OnRunEnded therefore has to come before EndAttempt, or the
 * distance is ignored. The frame tick only serves the countdown and the refusal line.
 */
#include "game/daily/DailyKick.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/LeaderboardAdapter.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/core/GameController.h"
#include "game/core/Platform.h"
#include "game/daily/DailyAttempts.h"
#include "game/timedtap/TimedTapController.h"
#include "game/ui/MainMenuUIController.h"

namespace Code::Game::Daily {

DailyKick* DailyKick::Running()
{
    DailyKick* daily = Registered();
    return daily && daily->IsActive() ? daily : nullptr;
}

DailyDate DailyKick::Today() const { return fixedDate ? *fixedDate : DailyDate::Today(); }

const DailyField& DailyKick::Field()
{
    const DailyDate today = Today();
    // Remade when the day has changed since the last call, which replaces the field that earlier
    // references point to.
    if (!field_ || !(field_->date == today)) field_ = DailyField::Make(today, table);
    return *field_;
}

Engine::PreferencesStore* DailyKick::Store() const { return Platform::Preferences(GetScene()); }

int DailyKick::AttemptsLeft() const
{
    const Engine::PreferencesStore* store = Store();
    if (!store) return 0;
    const int used = DailyAttempts::Read(*store, Today()).attempts;
    return used >= table.attemptsPerDay ? 0 : table.attemptsPerDay - used;
}

bool DailyKick::StartAttempt()
{
    GameController& game = GameController::Instance();
    const auto* menu = game.MainMenuUIController.Get();
    // A missing menu does not block the start; a closed one does.
    if (active_ || (menu && !menu->IsOpen()) || TimedTap::TimedTapController::Instance().BallIsKicked) return false;
    Engine::PreferencesStore* store = Store();
    if (!store) {
        Engine::Log::Warning(
            "DailyKick: no preferences store keeps the day's attempts; the kick of the day is refused");
        ShowMessage(refusedText);
        return false;
    }
    const DailyDate today = Today();
    // The attempt is spent before the kick, and nothing here gives it back if the run is cut
    // short.
    if (!DailyAttempts::TakeAttempt(*store, today, table.attemptsPerDay)) {
        Engine::Log::Info("DailyKick: no attempt left on " + today.Text() + "; refused");
        ShowMessage(refusedText);
        return false;
    }
    const DailyField& field = Field();
    active_ = true;
    attemptDate_ = today;
    // Loadout and field must be in place before PerformTap starts the kick.
    game.KickLoadout = GameController::Loadout{field.loadout.power, field.loadout.bounce};
    game.ApplyDailyField(&field);
    Engine::Log::Info("DailyKick: attempt on " + today.Text() + " with \"" + field.loadout.name + "\", " +
                      std::to_string(AttemptsLeft()) + " left");
    TimedTap::TimedTapController::Instance().PerformTap();
    return true;
}

void DailyKick::OnRunEnded(float distance)
{
    if (!active_) return;
    Engine::PreferencesStore* store = Store();
    // NaN and infinity have no integer value, so they are dropped before the cast.
    if (!store || !std::isfinite(distance)) return;
    // The cast cuts off fractions, 123.9 becoming 123, and the upper clamp stays below the 32-bit
    // limit of 2147483647.
    const auto metres = static_cast<std::int32_t>(std::clamp(distance, 0.0f, 2.0e9f));
    if (!DailyAttempts::OfferDistance(*store, attemptDate_, metres)) return;
    // Only a new best for the day gets here, filed under the attempt's date and not today's.
    if (Engine::LeaderboardAdapter* board = Platform::Leaderboard(GetScene()))
        board->SubmitScore(attemptDate_.StatisticName(), metres);
    else
        Engine::Log::Warning("DailyKick: no leaderboard service; the day's best stays local");
}

void DailyKick::EndAttempt()
{
    // Outside an attempt the game's loadout and field are left alone, so a call after a normal run
    // changes nothing.
    if (!active_) return;
    active_ = false;
    GameController& game = GameController::Instance();
    game.KickLoadout.reset();
    game.ApplyDailyField(nullptr);
}

std::string DailyKick::DumpLine()
{
    nlohmann::ordered_json line;
    Field().Describe(line);
    line["attemptsLeft"] = AttemptsLeft();
    line["statistic"] = Today().StatisticName();
    line["nextDayInSeconds"] = DailyDate::SecondsToNextDay(DailyDate::NowUnixSeconds());
    return line.dump();
}

void DailyKick::ShowMessage(const std::string& text)
{
    shownMessage_ = text;
    messageLeft_ = kMessageSeconds;
    if (Engine::UI::TextLabel* label = messageText.Get()) label->SetText(text);
    if (Engine::SceneObject* panel = messagePanel.Get()) panel->SetActive(true);
}

void DailyKick::OnStart()
{
    if (Engine::UI::Button* b = button.Get()) b->OnClick().AddListener([this] { StartAttempt(); });
    if (Engine::SceneObject* panel = messagePanel.Get()) panel->SetActive(false);
    RefreshCountdown();
}

void DailyKick::RefreshCountdown()
{
    Engine::UI::TextLabel* label = countdownText.Get();
    if (!label) return;
    const std::int64_t now = DailyDate::NowUnixSeconds();
    // Called each frame while the menu is open, but the label changes only when the second does.
    if (now == shownSecond_) return;
    shownSecond_ = now;
    label->SetText(DailyDate::Countdown(DailyDate::SecondsToNextDay(now)));
}

void DailyKick::OnUpdate()
{
    if (messageLeft_ > 0.0f) {
        messageLeft_ -= GetScene().Time().UnscaledDelta();
        if (messageLeft_ <= 0.0f) {
            shownMessage_.clear();
            if (Engine::SceneObject* panel = messagePanel.Get()) panel->SetActive(false);
        }
    }
    const auto* menu = GameController::Instance().MainMenuUIController.Get();
    if (menu && menu->IsOpen()) RefreshCountdown();
}

} // namespace Code::Game::Daily
