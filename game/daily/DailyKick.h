#pragma once
// The kick of the day on the main menu. Its button starts a daily attempt: one of the day's
// attempts is counted, everyone's power and bounce for the day replace the player's own for that
// run, the day's goals and dunes stand on the field and its special goals are the day's (no draw
// from the game's random generator), and the kick starts as from the tap button. A press with no
// attempt left shows the refusal line instead. At the end of the run the distance is offered as
// the day's best; a new best goes to the day's leaderboard statistic ("daily_YYYY_MM_DD"). The
// game controller's Reset ends the attempt and the player's own loadout and field come back.
//
// Hooks: creation registers the instance; first-frame hook wires the button; frame tick (any
// clock) refreshes the countdown to the next UTC day once a second while the main menu is open,
// and hides the refusal line after kMessageSeconds of unscaled time.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "game/base/Singleton.h"
#include "game/daily/DailyDate.h"
#include "game/daily/DailyField.h"
#include "game/daily/DailyTable.h"

namespace Engine {
class PreferencesStore;
class SceneObject;
namespace UI {
class Button;
class TextLabel;
} // namespace UI
} // namespace Engine

namespace Code::Game::Daily {

class DailyKick : public Base::Singleton<DailyKick> {
public:
    static constexpr float kMessageSeconds = 3.0f;

    // Set by the scene assembly.
    DailyTable table;
    std::optional<DailyDate> fixedDate; // --date; otherwise the system clock's UTC day
    Engine::Handle<Engine::UI::Button> button;
    Engine::Handle<Engine::UI::TextLabel> countdownText;
    Engine::Handle<Engine::UI::TextLabel> messageText;
    Engine::Handle<Engine::SceneObject> messagePanel; // shown with the refusal line
    std::string refusedText = "NO KICKS OF THE DAY LEFT - COME BACK TOMORROW";
    std::string attemptsWord = "LEFT";

    DailyDate Today() const;
    // The day's field and loadout (made once per day).
    const DailyField& Field();
    int AttemptsLeft() const;
    bool IsActive() const { return active_; }
    // The kick of the day under way (from its tap until the menu is back), or null.
    static DailyKick* Running();

    // The button's press. False, with the refusal line shown, when no attempt is left (or no
    // preferences store keeps the count); false without a word while a run is under way.
    bool StartAttempt();
    // The ball stopped `distance` units down the field.
    void OnRunEnded(float distance);
    // The run is over and the menu comes back: the player's own loadout and field return.
    void EndAttempt();

    // The day's field and loadout with the attempts left, as one JSON line.
    std::string DumpLine();
    // The line shown on refusal, or "" when none is shown.
    const std::string& ShownMessage() const { return shownMessage_; }

    void OnStart() override;
    void OnUpdate() override;
    std::string_view TypeName() const override { return "DailyKick"; }

private:
    Engine::PreferencesStore* Store() const;
    void ShowMessage(const std::string& text);
    void RefreshCountdown();

    std::optional<DailyField> field_;
    DailyDate attemptDate_; // the day the attempt under way counts for, even past midnight
    bool active_ = false;
    std::int64_t shownSecond_ = -1;
    float messageLeft_ = 0.0f;
    std::string shownMessage_;
};

} // namespace Code::Game::Daily
