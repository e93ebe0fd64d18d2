#pragma once
// The designers' balance tool: plays whole loops of the game by pressing its real widgets, the way
// a player would, and prints one JSON line per run:
//   {"run":1,"timing":"PERFECT","distance":612.4,"goal":false,"special":false,"reward":3000,
//    "scorex2":false,"soft":3000,"hard":0,"power":1,"bounce":1}
// then a closing line with the totals:
//   {"summary":"autoplay","runs":50,"startSoft":0,"paid":81000,"spent":72000,"soft":9000,...}
//
// One loop: on the open main menu, buy upgrades by the buy policy (none, power, bounce, or the
// cheapest of the two that can still be bought: below level 99, and the balance covers the price
// the button shows), then tap by the
// tap policy (perfect / good / okay / bad: while the arrow is over the zone whose tap model gives
// that rating; random: at a random moment of one sweep), wait for the game-over screen, take Score
// x2 when it is offered, and press Retry. A widget is pressed only when a player could press it
// (visible, reachable and interactable), by raising its click. `soft`, `hard`, `power` and
// `bounce` are the profile after the payout; `reward` is what Retry paid.
//
// A run that has not ended after kRunTimeout seconds of game time is abandoned through the pause
// button (pressed once) and back-to-main, printed with "aborted":true, and the next run starts. A
// step that waits for a screen gives up after kAimTimeout seconds and ends the whole play with a
// failure, so the game always quits.
//
// Frame tick (stage 4): one step of the loop. Uses the scene's random for the random tap.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace Engine {
class Application;
}

namespace Content {

class Autoplay : public Engine::Component {
public:
    enum class Tap { Perfect, Good, Okay, Bad, Random };
    enum class Buy { None, Power, Bounce, Cheapest };

    struct Options {
        int runs = 1;
        Tap tap = Tap::Random;
        Buy buy = Buy::Cheapest;
        double runTimeout = kRunTimeout; // game seconds before a run is abandoned
    };

    static constexpr double kRunTimeout = 240.0;
    static constexpr double kAimTimeout = 30.0;

    // From the game's flags ("autoplay", "tap", "buy"); nullopt and `error` for a bad value.
    static std::optional<Options> Parse(const std::map<std::string, std::string>& flags, std::string& error);
    // From the script command's words: "N [TAP] [BUY]".
    static std::optional<Options> ParseWords(const std::string& words, std::string& error);

    // With --autoplay on the command line: adds the player to the scene, printing to standard
    // output and quitting the game when it is done. Also registers the "autoplay" script command.
    static void Install(Engine::Scene& scene, Engine::Application& app);

    void Configure(const Options& options, std::function<void(const std::string&)> print,
                   std::function<void()> finished);
    bool Done() const { return step_ == Step::Done; }
    const std::string& Failure() const { return failure_; }

    void OnUpdate() override;
    std::string_view TypeName() const override { return "Autoplay"; }

private:
    enum class Step { Menu, Buying, Aiming, Playing, GameOver, Collecting, Aborting, Done };

    void OnMenu();
    void OnBuying();
    void OnAiming();
    void OnPlaying();
    void OnGameOver();
    void OnCollecting();
    void OnAborting();
    void Finish(const std::string& failure = {});
    void PrintRun(bool aborted);

    // Raises the click of the named button if a player could press it now.
    bool Press(std::string_view name);
    bool Pressable(std::string_view name);
    double Now() const;

    Options options_;
    std::function<void(const std::string&)> print_;
    std::function<void()> finished_;
    Step step_ = Step::Menu;
    std::string failure_;
    int run_ = 0;
    double stepStarted_ = 0.0;
    double tapAt_ = 0.0;
    bool tookScoreX2_ = false;
    std::int32_t reward_ = 0;
    double distance_ = 0.0;
    bool goal_ = false;
    bool special_ = false;
    std::string timing_;
    std::int64_t startSoft_ = 0;
    std::int64_t paid_ = 0;
    std::int64_t spent_ = 0;
    int upgrades_ = 0;
    bool started_ = false;
    bool pausePressed_ = false;
};

} // namespace Content
