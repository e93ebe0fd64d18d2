/*
 * Sends the player's board name and country values to the backend and remembers what the service
 * acknowledged. Save stores the wanted state; name and boards then travel separately, each through
 * its own pacer, and Tick sends what was held back. Board writes also wait for one successful read
 * of the existing statistics, because BoardChanges works out the difference from boards_.
 * Acknowledged state changes only in the answer callbacks, so a failed write still counts as a
 * difference.
 */
#include "game/backend/BoardProfilePush.h"

#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "game/backend/GetPlayerStatisticsResult.h"
#include "game/backend/PlayFabClient.h"
#include "game/backend/PlayFabError.h"
#include "game/board/BoardName.h"
#include "game/board/NationTable.h"
#include "game/core/PlayerData.h"

namespace Code::Game {

BoardProfilePush::BoardProfilePush(PushPacer::Clock::duration spacing) : namePacer_(spacing), boardPacer_(spacing) {}

void BoardProfilePush::Save(PlayFabClient& client, const PlayerData& player)
{
    best_ = player.Statistics.TopDistance;
    if (best_ <= 0) return;
    wanted_ = true;
    name_ = Board::BoardName::Compose(player.Name, player.Country);
    country_ = player.Country;
    const auto now = PushPacer::Clock::now();
    // The comparison comes first, so an acknowledged name never asks the pacer for a turn.
    if (name_ != nameAcknowledged_ && namePacer_.Ask(now)) SendName(client);
    // While a read is under way neither branch runs; its answer compares against the newest best_
    // and country_, so this save is not lost.
    if (boardsKnown_ == BoardsKnown::No) {
        ReadBoards(client);
        return;
    }
    if (boardsKnown_ == BoardsKnown::Yes && !BoardChanges().empty() && boardPacer_.Ask(now)) SendBoards(client);
}

void BoardProfilePush::Tick(PlayFabClient& client)
{
    if (!wanted_) return;
    const auto now = PushPacer::Clock::now();
    if (namePacer_.Due(now)) {
        // The name may have gone back to the acknowledged one while the push was owed, which
        // leaves nothing to send.
        if (name_ != nameAcknowledged_)
            SendName(client);
        else
            namePacer_.Drop();
    }
    if (boardPacer_.Due(now) && boardsKnown_ == BoardsKnown::Yes) {
        if (!BoardChanges().empty())
            SendBoards(client);
        else
            boardPacer_.Drop();
    }
}

bool BoardProfilePush::Busy() const
{
    return namePacer_.Owed() || namePacer_.InFlight() || boardPacer_.Owed() || boardPacer_.InFlight() ||
           boardsKnown_ == BoardsKnown::Reading;
}

void BoardProfilePush::Drop()
{
    namePacer_.Drop();
    boardPacer_.Drop();
    wanted_ = false;
}

void BoardProfilePush::SendName(PlayFabClient& client)
{
    namePacer_.Sent(PushPacer::Clock::now());
    // Keeps the text that goes out, since name_ can change before the answer. Acknowledging name_
    // instead would mark a name as sent that never was.
    const std::string sent = name_;
    client.UpdateUserTitleDisplayName(
        sent,
        [this, alive = std::weak_ptr<int>(alive_), sent](const UpdateUserTitleDisplayNameResult&) {
            // Must come before any member is touched: alive_ expires with this object, and the
            // answer can arrive later.
            if (alive.expired()) return;
            namePacer_.Answered();
            nameAcknowledged_ = sent;
        },
        [this, alive = std::weak_ptr<int>(alive_)](const PlayFabError& error) {
            if (alive.expired()) return;
            namePacer_.Answered();
            Engine::Log::Info(error.GenerateErrorReport());
        });
}

void BoardProfilePush::ReadBoards(PlayFabClient& client)
{
    boardsKnown_ = BoardsKnown::Reading;
    client.GetPlayerStatistics(
        [this, alive = std::weak_ptr<int>(alive_), &client](const GetPlayerStatisticsResult& result) {
            if (alive.expired()) return;
            for (const StatisticValue& statistic : result.Statistics) {
                ECountry country = ECountry::NL;
                if (Board::NationTable::IsNationStatistic(statistic.StatisticName, country))
                    boards_[country] = statistic.Value;
            }
            boardsKnown_ = BoardsKnown::Yes;
            if (!BoardChanges().empty() && boardPacer_.Ask(PushPacer::Clock::now())) SendBoards(client);
        },
        [this, alive = std::weak_ptr<int>(alive_)](const PlayFabError& error) {
            if (alive.expired()) return;
            boardsKnown_ = BoardsKnown::No; // the next save reads again
            Engine::Log::Info(error.GenerateErrorReport());
        });
}

// Lists the writes that bring the boards in line. If country A holds 500, home country B has no
// entry and best_ is 700, the result is A to 0 and B to 700. Once boards_ holds those values, the
// result is empty.
std::map<ECountry, std::int32_t> BoardProfilePush::BoardChanges() const
{
    std::map<ECountry, std::int32_t> changes;
    for (const auto& [country, value] : boards_)
        if (country != country_ && value > 0) changes[country] = 0;
    const auto home = boards_.find(country_);
    if (home == boards_.end() || home->second != best_) changes[country_] = best_;
    return changes;
}

void BoardProfilePush::SendBoards(PlayFabClient& client)
{
    boardPacer_.Sent(PushPacer::Clock::now());
    // The same map is captured below, so the acknowledgement records what was sent even if best_
    // or country_ has changed since.
    const std::map<ECountry, std::int32_t> changes = BoardChanges();
    std::vector<StatisticValue> statistics;
    for (const auto& [country, value] : changes)
        statistics.push_back({Board::NationTable::StatisticName(country), value});
    client.UpdatePlayerStatistics(
        statistics,
        [this, alive = std::weak_ptr<int>(alive_), changes] {
            if (alive.expired()) return;
            boardPacer_.Answered();
            for (const auto& [country, value] : changes) boards_[country] = value;
        },
        [this, alive = std::weak_ptr<int>(alive_)](const PlayFabError& error) {
            if (alive.expired()) return;
            boardPacer_.Answered();
            Engine::Log::Info(error.GenerateErrorReport());
        });
}

} // namespace Code::Game
