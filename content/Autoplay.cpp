/*
 * Plays the game through its own buttons, one small step per update. Parse and ParseWords both end
 * in Make, so the command line and the script command obey the same rules. Install creates the
 * component and calls Configure; from then on OnUpdate dispatches on step_, from the menu through
 * buying, aiming, playing and game over to collecting, and round again. The waiting steps measure
 * their timeouts from the shared stepStarted_, so it is restarted on entering a step that has one.
 * Finish, reached after the last run or from a step that gave up, prints the totals and stops the
 * cycle.
 */
#include "content/Autoplay.h"

#include <charconv>
#include <cmath>
#include <iostream>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameController.h"
#include "game/timedtap/ArrowController.h"
#include "game/parabola/Ball.h"
#include "game/timedtap/TimedTapController.h"
#include "game/ui/GameOverUIController.h"
#include "game/ui/MainMenuUIController.h"
#include "game/ads/RewardedVideoAdButton.h"
#include "game/ui/UpgradeButton.h"

namespace Content {

namespace {

using Json = nlohmann::ordered_json;
namespace Game = Code::Game;
namespace TimedTap = Code::Game::TimedTap;

constexpr double kSweepSeconds = 2.0; // one sweep of the arrow, there and back

std::optional<Autoplay::Tap> TapFrom(std::string_view text)
{
    if (text == "perfect") return Autoplay::Tap::Perfect;
    if (text == "good") return Autoplay::Tap::Good;
    if (text == "okay") return Autoplay::Tap::Okay;
    if (text == "bad") return Autoplay::Tap::Bad;
    if (text == "random") return Autoplay::Tap::Random;
    return std::nullopt;
}

std::optional<Autoplay::Buy> BuyFrom(std::string_view text)
{
    if (text == "none") return Autoplay::Buy::None;
    if (text == "power") return Autoplay::Buy::Power;
    if (text == "bounce") return Autoplay::Buy::Bounce;
    if (text == "cheapest") return Autoplay::Buy::Cheapest;
    return std::nullopt;
}

std::optional<Autoplay::Options> Make(std::string_view runs, std::string_view tap, std::string_view buy,
                                      std::string& error)
{
    Autoplay::Options options;
    const auto [end, ec] = std::from_chars(runs.data(), runs.data() + runs.size(), options.runs);
    // The whole text has to be a number: "12x" parses as 12 but stops before the end and is
    // refused, and so are an empty text, "0", "+5" and a value too large for int.
    if (ec != std::errc() || end != runs.data() + runs.size() || options.runs < 1) {
        error = "autoplay needs a number of runs of 1 or more, not '" + std::string(runs) + "'";
        return std::nullopt;
    }
    // An empty policy counts as not given, so the default from Options stays; the buy policy below
    // works alike.
    if (!tap.empty()) {
        const auto t = TapFrom(tap);
        if (!t) {
            error = "the tap policy is perfect, good, okay, bad or random, not '" + std::string(tap) + "'";
            return std::nullopt;
        }
        options.tap = *t;
    }
    if (!buy.empty()) {
        const auto b = BuyFrom(buy);
        if (!b) {
            error = "the buy policy is none, power, bounce or cheapest, not '" + std::string(buy) + "'";
            return std::nullopt;
        }
        options.buy = *b;
    }
    return options;
}

TimedTap::ETapTiming TimingOf(Autoplay::Tap tap)
{
    switch (tap) {
    case Autoplay::Tap::Perfect: return TimedTap::ETapTiming::PERFECT;
    case Autoplay::Tap::Good: return TimedTap::ETapTiming::WELLDONE;
    case Autoplay::Tap::Okay: return TimedTap::ETapTiming::OKAY;
    case Autoplay::Tap::Bad:
    case Autoplay::Tap::Random: break;
    }
    return TimedTap::ETapTiming::BAD;
}

// An open screen whose panel group does not accept input yet counts as not shown, which keeps the
// steps waiting. A null screen gives false, so callers can pass Get() unchecked.
bool Shown(const Game::Base::BaseUIController* screen)
{
    const Engine::UI::PanelGroup* group = screen ? screen->GetPanelGroup() : nullptr;
    return screen && screen->IsOpen() && group && group->Interactable();
}

Game::GameController* Controller(const Engine::Scene& scene) { return scene.FindObjectOfType<Game::GameController>(); }

} // namespace

std::optional<Autoplay::Options> Autoplay::Parse(const std::map<std::string, std::string>& flags, std::string& error)
{
    // The views point into the strings held by flags, and a missing key looks the same as an empty
    // value.
    auto value = [&](const char* key) -> std::string_view {
        const auto it = flags.find(key);
        return it == flags.end() ? std::string_view{} : std::string_view(it->second);
    };
    return Make(value("autoplay"), value("tap"), value("buy"), error);
}

std::optional<Autoplay::Options> Autoplay::ParseWords(const std::string& words, std::string& error)
{
    std::istringstream in(words);
    std::vector<std::string> parts;
    for (std::string word; in >> word;) parts.push_back(word);
    if (parts.empty() || parts.size() > 3) {
        error = "autoplay takes: N [perfect|good|okay|bad|random] [none|power|bounce|cheapest]";
        return std::nullopt;
    }
    // Pads omitted words with empty strings, which Make reads as defaults: "5 good" becomes "5",
    // "good", "". The places are fixed, so "5 none" is refused, because none is not a tap policy.
    parts.resize(3);
    return Make(parts[0], parts[1], parts[2], error);
}

void Autoplay::Install(Engine::Scene& scene, Engine::Application& app)
{
    // Registered before the flag is looked at, so scripts can use it without the flag. The command
    // ticks the game itself until the player is done, so it polls Done() and needs no finished
    // callback.
    app.AddScriptCommand("autoplay",
                         [](Engine::ScriptDriver& driver, const std::string& args) -> std::optional<std::string> {
                             std::string error;
                             const auto options = ParseWords(args, error);
                             if (!options) return error;
                             auto& player = driver.GetScene().CreateObject("Autoplay").AddComponent<Autoplay>();
                             player.Configure(
                                 *options, [&driver](const std::string& line) { driver.Print(line); }, [] {});
                             // Scene seconds allowed for the whole play, a minute per run above
                             // the run timeout: 3 runs get (240 + 60) * 3 = 900.
                             const double limit = (kRunTimeout + 60.0) * options->runs;
                             const double start = driver.GetScene().Time().Time();
                             while (!player.Done() && driver.GetScene().Time().Time() - start < limit) driver.Tick();
                             if (!player.Done()) return "autoplay did not finish";
                             if (!player.Failure().empty()) return player.Failure();
                             return std::nullopt;
                         });

    const auto& flags = app.Options().extra;
    if (!flags.contains("autoplay")) return;
    std::string error;
    const auto options = Parse(flags, error);
    if (!options) {
        Engine::Log::Error("Autoplay: " + error);
        std::cerr << "kickgame: " << error << std::endl;
        app.RequestQuit();
        return;
    }
    auto& player = scene.CreateObject("Autoplay").AddComponent<Autoplay>();
    player.Configure(
        *options, [](const std::string& line) { std::cout << line << std::endl; }, [&app] { app.RequestQuit(); });
}

// Has to be called before play can begin, since OnUpdate does nothing while print_ is empty. It
// resets neither step_ nor the totals, so each play needs a component of its own.
void Autoplay::Configure(const Options& options, std::function<void(const std::string&)> print,
                         std::function<void()> finished)
{
    options_ = options;
    print_ = std::move(print);
    finished_ = std::move(finished);
}

double Autoplay::Now() const { return GetScene().Time().Time(); }

bool Autoplay::Pressable(std::string_view name)
{
    Engine::UI::UiSystem* ui = Engine::UI::UiSystem::Find(GetScene());
    if (!ui) return false;
    ui->UpdateLayout();
    const Engine::UI::WidgetProbe probe = ui->FindWidget(name);
    return probe.found && probe.visible && probe.hitTestable && probe.interactable && probe.object &&
           probe.object->GetComponent<Engine::UI::Button>();
}

// Returns whether a click was raised, not whether the game acted on it; OnBuying checks the
// balance and OnAiming checks BallIsKicked for that. Pressable has already found the UI system,
// the object and its Button, so they are used here without checks.
bool Autoplay::Press(std::string_view name)
{
    if (!Pressable(name)) return false;
    Engine::UI::UiSystem* ui = Engine::UI::UiSystem::Find(GetScene());
    const Engine::UI::WidgetProbe probe = ui->FindWidget(name);
    probe.object->GetComponent<Engine::UI::Button>()->RaiseClick();
    return true;
}

void Autoplay::OnUpdate()
{
    Game::GameController* controller = Controller(GetScene());
    // The step handlers rely on this check and use the controller and print_ without testing them
    // again.
    if (!controller || !print_) return;
    if (!started_) {
        started_ = true;
        startSoft_ = controller->PlayerData.Inventory.SoftCurrency;
        stepStarted_ = Now();
    }
    switch (step_) {
    case Step::Menu: OnMenu(); break;
    case Step::Buying: OnBuying(); break;
    case Step::Aiming: OnAiming(); break;
    case Step::Playing: OnPlaying(); break;
    case Step::GameOver: OnGameOver(); break;
    case Step::Collecting: OnCollecting(); break;
    case Step::Aborting: OnAborting(); break;
    case Step::Done: break;
    }
}

void Autoplay::OnMenu()
{
    const Game::GameController* controller = Controller(GetScene());
    // BallIsKicked must be false again before a new loop starts, because OnAiming takes a true
    // value as proof that its own tap was accepted.
    const bool ready = Shown(controller->MainMenuUIController.Get()) &&
                       !TimedTap::TimedTapController::Instance().BallIsKicked && Pressable("TapButton");
    if (!ready) {
        if (Now() - stepStarted_ > kAimTimeout) Finish("the main menu never offered the tap");
        return;
    }
    step_ = Step::Buying;
}

void Autoplay::OnBuying()
{
    Game::GameController* controller = Controller(GetScene());
    const Game::UI::MainMenuUIController* menu = controller->MainMenuUIController.Get();
    const Game::UI::UpgradeButton* power = menu ? menu->buyPower.Get() : nullptr;
    const Game::UI::UpgradeButton* bounce = menu ? menu->buyBounce.Get() : nullptr;
    const Game::Decimal balance(controller->PlayerData.Inventory.SoftCurrency);
    const Game::PlayerStatistics& levels = controller->PlayerData.Statistics;
    // An upgrade at the top level shows a price but can no longer be bought.
    auto affordable = [&](const Game::UI::UpgradeButton* b) {
        const std::int32_t level = b == power ? levels.PowerLevel : levels.BounceLevel;
        return b && balance >= b->costForNextUpgrade && level < Game::PlayerStatistics::kMaxUpgradeLevel;
    };

    const char* choice = nullptr;
    switch (options_.buy) {
    case Buy::None: break;
    case Buy::Power: choice = affordable(power) ? "PowerUpgradeButton" : nullptr; break;
    case Buy::Bounce: choice = affordable(bounce) ? "BounceUpgradeButton" : nullptr; break;
    case Buy::Cheapest:
        // A tie goes to power. With a balance of 400, power at 500 and bounce at 300, power is out
        // of reach and bounce is chosen.
        if (affordable(power) && (!affordable(bounce) || power->costForNextUpgrade <= bounce->costForNextUpgrade))
            choice = "PowerUpgradeButton";
        else if (affordable(bounce))
            choice = "BounceUpgradeButton";
        break;
    }

    const std::int32_t before = controller->PlayerData.Inventory.SoftCurrency;
    // The balance must drop as well. Otherwise a click that charged nothing would be repeated on
    // every update, and this step, which has no timeout of its own, would not end.
    if (choice && Press(choice) && controller->PlayerData.Inventory.SoftCurrency < before) {
        spent_ += before - controller->PlayerData.Inventory.SoftCurrency;
        ++upgrades_;
        return; // one purchase a frame; look again at the next
    }
    step_ = Step::Aiming;
    stepStarted_ = Now();
    // Drawn in whole milliseconds within one sweep: 1250 gives a tap 1.25 seconds from now. It is
    // drawn under every policy, though only the random one reads it.
    tapAt_ = Now() + GetScene().GetRandom().Range(0, static_cast<int>(kSweepSeconds * 1000.0)) / 1000.0;
}

void Autoplay::OnAiming()
{
    TimedTap::TimedTapController& tap = TimedTap::TimedTapController::Instance();
    if (Now() - stepStarted_ > kAimTimeout) {
        Finish("the tap was never accepted");
        return;
    }
    bool now = false;
    if (options_.tap == Tap::Random) {
        now = Now() >= tapAt_;
    } else {
        const TimedTap::ETapTiming wanted = TimingOf(options_.tap);
        const TimedTap::TimedTapModel* model = nullptr;
        // Models without words are passed over, and if several match the wanted rating the last
        // one is used.
        for (const auto& m : tap.TimedTapModels())
            if (m && m->Timing == wanted && !m->Words.empty()) model = m.get();
        if (!model) {
            Finish(std::string("no tap model rates a kick ") + std::string(TimedTap::ToString(wanted)));
            return;
        }
        const auto* arrow = GetScene().FindObjectOfType<TimedTap::ArrowController>();
        now = arrow && arrow->IsMoving() && arrow->CurrentOverlappingColor() == model->Color;
    }
    // The button is pressed only when the moment is right, and the step ends only once
    // BallIsKicked is set. A click the game ignores is tried again at the next right moment.
    if (!now || !Press("TapButton") || !tap.BallIsKicked) return;
    const TimedTap::TimedTapModel* rated = tap.CurrentTimedTapModel();
    timing_ = rated ? std::string(TimedTap::ToString(rated->Timing)) : "?";
    step_ = Step::Playing;
    stepStarted_ = Now();
}

void Autoplay::OnPlaying()
{
    const Game::GameController* controller = Controller(GetScene());
    // Checked before the timeout, so a run that ends on the very update where its time runs out
    // still counts as finished.
    if (Shown(controller->GameOverUIController.Get()) && Pressable("RetryButton")) {
        step_ = Step::GameOver;
        stepStarted_ = Now();
        return;
    }
    if (Now() - stepStarted_ > options_.runTimeout) {
        Engine::Log::Warning("Autoplay: run " + std::to_string(run_ + 1) + " did not end; it is abandoned");
        step_ = Step::Aborting;
        stepStarted_ = Now();
        pausePressed_ = false;
    }
}

// Reads the finished run's results from the ball before Retry is pressed. Until that press
// succeeds nothing is added to the totals, and the step is tried again at the next update.
void Autoplay::OnGameOver()
{
    Game::GameController* controller = Controller(GetScene());
    Game::Parabola::Ball& ball = Game::Parabola::Ball::Instance();
    // Rounded to one decimal: 612.44 becomes 6124.4, then 6124, then 612.4.
    distance_ = std::round(static_cast<double>(ball.Object().GetTransform().Position().z) * 10.0) / 10.0;
    goal_ = ball.HitGoal();
    special_ = ball.ReceiveSpecialCurrency();
    const Game::UI::GameOverUIController* gameOver = controller->GameOverUIController.Get();
    const RewardedVideoAdButton* offer = gameOver ? gameOver->Scorex2.Get() : nullptr;
    const bool offered = offer && offer->Object().ActiveSelf();
    tookScoreX2_ = offered && Press("ScoreX2Button");
    reward_ = ball.lastCurrencyReward;
    if (!Press("RetryButton")) {
        if (Now() - stepStarted_ > kAimTimeout) Finish("the game-over screen never took Retry");
        return;
    }
    paid_ += reward_;
    ++run_;
    PrintRun(false);
    step_ = Step::Collecting;
    stepStarted_ = Now();
}

void Autoplay::OnCollecting()
{
    if (!Shown(Controller(GetScene())->MainMenuUIController.Get())) {
        if (Now() - stepStarted_ > kAimTimeout) Finish("the main menu did not come back after a run");
        return;
    }
    // run_ was raised when the run closed, so 3 requested runs end here with run_ at 3. Abandoned
    // runs count towards the number too.
    if (run_ >= options_.runs)
        Finish();
    else
        step_ = Step::Menu;
    stepStarted_ = Now();
}

void Autoplay::OnAborting()
{
    // Pressed again while the pause overlay opens, the pause button would restart its opening on
    // every frame and back-to-main would never come.
    if (!pausePressed_) {
        // Stays false until the click is raised, so a pause button that cannot be pressed yet is
        // tried again until the timeout.
        pausePressed_ = Press("PauseButton");
    } else if (Press("BackToMainButton")) {
        ++run_;
        reward_ = 0;
        tookScoreX2_ = false;
        PrintRun(true);
        step_ = Step::Collecting;
        stepStarted_ = Now();
        return;
    }
    if (Now() - stepStarted_ > kAimTimeout) Finish("an unfinished run could not be abandoned");
}

void Autoplay::PrintRun(bool aborted)
{
    const Game::GameController* controller = Controller(GetScene());
    const auto& profile = controller->PlayerData;
    Json line;
    line["run"] = run_;
    line["timing"] = timing_;
    // An abandoned run does not pass through OnGameOver, so distance_, goal_ and special_ still
    // hold values from before it; zero and false are printed instead.
    line["distance"] = aborted ? 0.0 : distance_;
    line["goal"] = !aborted && goal_;
    line["special"] = !aborted && special_;
    line["reward"] = reward_;
    line["scorex2"] = tookScoreX2_;
    line["soft"] = profile.Inventory.SoftCurrency;
    line["hard"] = profile.Inventory.HardCurrency;
    line["power"] = profile.Statistics.PowerLevel;
    line["bounce"] = profile.Statistics.BounceLevel;
    if (aborted) line["aborted"] = true;
    print_(line.dump());
}

// Called without a text after the last run, and with the reason by a step that gives up. The
// summary is printed either way, so the totals gathered before a failure are still reported.
void Autoplay::Finish(const std::string& failure)
{
    failure_ = failure;
    if (!failure.empty()) Engine::Log::Error("Autoplay: " + failure);
    const Game::GameController* controller = Controller(GetScene());
    Json summary;
    summary["summary"] = "autoplay";
    summary["runs"] = run_;
    summary["startSoft"] = startSoft_;
    summary["paid"] = paid_;
    summary["spent"] = spent_;
    summary["upgrades"] = upgrades_;
    if (controller) {
        summary["soft"] = controller->PlayerData.Inventory.SoftCurrency;
        summary["hard"] = controller->PlayerData.Inventory.HardCurrency;
        summary["power"] = controller->PlayerData.Statistics.PowerLevel;
        summary["bounce"] = controller->PlayerData.Statistics.BounceLevel;
        summary["topDistance"] = controller->PlayerData.Statistics.TopDistance;
    }
    if (!failure.empty()) summary["failure"] = failure;
    print_(summary.dump());
    // Set before the callback runs, so Done() is already true for it, and later updates do
    // nothing.
    step_ = Step::Done;
    if (finished_) finished_();
}

} // namespace Content
