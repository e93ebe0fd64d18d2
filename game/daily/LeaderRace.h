#pragma once
// "RACE THE LEADER" beside the kick of the day: the press asks the day's board for its top row
// (GetLeaderboard on the day's statistic, position 0, one row), then that player's public user
// data (GetUserData with the leader's id) for their "GhostDaily" key; a ghost that fits today's
// field becomes the one the next kick of the day races, and that kick starts at once. Without a
// login, a leader, or a usable ghost the line under the button says so (and the log says why);
// the player leading the day races their own best.
//
// Answers arrive at stage 3 of later frames; they do nothing once this component is gone. Frame
// tick (stage 4): once the raced kick of the day is over, the next one races the day's own best.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/core/Component.h"

namespace Engine::UI {
class Button;
class TextLabel;
} // namespace Engine::UI

namespace Code::Game {
class GetLeaderboardResult;
class GetUserDataResult;
} // namespace Code::Game

namespace Code::Game::Daily {

class LeaderRace : public Engine::Component {
public:
    Engine::Handle<Engine::UI::Button> button;
    Engine::Handle<Engine::UI::TextLabel> statusText;
    std::string offlineText = "NO LEADER - OFFLINE";
    std::string noLeaderText = "NO LEADER YET TODAY";
    std::string youLeadText = "YOU LEAD TODAY!";
    std::string noGhostText = "THE LEADER LEFT NO GHOST";
    std::string racingPrefix = "RACING ";

    // The press: fetch the leader and their ghost; false when nothing could be asked.
    bool Race();
    bool Busy() const { return busy_; }
    const std::string& Status() const { return status_; }
    const std::string& LeaderId() const { return leaderId_; }

    void OnStart() override;
    void OnUpdate() override;
    std::string_view TypeName() const override { return "LeaderRace"; }
    void Describe(nlohmann::json& out) const override;

private:
    void OnBoard(const GetLeaderboardResult& board);
    void OnLeaderData(const GetUserDataResult& data, const std::string& name, std::int32_t value);
    void Finish(const std::string& status);

    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    bool busy_ = false;
    bool racing_ = false;
    std::string status_;
    std::string leaderId_;
};

} // namespace Code::Game::Daily
