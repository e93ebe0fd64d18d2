#pragma once
// What the boards show of the player, kept up to date from the profile: the display name (see
// Board::BoardName) and the player's best distance on the board of their home country (see
// Board::NationTable). Nothing goes out while the best is 0: a player on no board needs neither.
//
// Before the first country write of a run, the player's statistics are read once so that a best
// left on another country's board (the home country changed on another device, offline, or before
// a reinstall) is set to 0 with the same write: the player counts for the current country only.
// Each kind (name, country boards) is paced like the profile's pushes (PushPacer): one in flight,
// at least the spacing apart, always the latest values; a failure is logged and the next save
// sends again.
//
// Clock: the real (steady) clock of PushPacer. Main thread only; the owner calls Tick every frame.
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "game/backend/PushPacer.h"
#include "game/core/ECountry.h"

namespace Code::Game {

class PlayerData;
class PlayFabClient;

class BoardProfilePush {
public:
    explicit BoardProfilePush(PushPacer::Clock::duration spacing);

    // A save of the profile: remembers what the boards should show and sends what may go now.
    void Save(PlayFabClient& client, const PlayerData& player);
    // Sends an owed push once its spacing has passed.
    void Tick(PlayFabClient& client);
    // A push owed or in flight (the quit waits for these too).
    bool Busy() const;
    // The login is gone: nothing more goes out this run.
    void Drop();

    // The display name last acknowledged by the service ("" before).
    const std::string& NameOnBoards() const { return nameAcknowledged_; }

private:
    void SendName(PlayFabClient& client);
    void ReadBoards(PlayFabClient& client);
    void SendBoards(PlayFabClient& client);
    std::map<ECountry, std::int32_t> BoardChanges() const;

    std::string name_;
    std::string nameAcknowledged_;
    ECountry country_ = ECountry::NL;
    std::int32_t best_ = 0;
    bool wanted_ = false;

    // The player's value on each country board, as far as the service has told or acknowledged.
    std::map<ECountry, std::int32_t> boards_;
    enum class BoardsKnown { No, Reading, Yes } boardsKnown_ = BoardsKnown::No;

    PushPacer namePacer_;
    PushPacer boardPacer_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace Code::Game
