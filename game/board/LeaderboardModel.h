#pragma once
// What the leaderboard screen shows, read from the backend: the tabs "World" (the top kWorldRows,
// kPageRows at a time), "Around me" (the rows centred on the player), "Nations" (NationTable, one
// top page per country, at most kNationReadsInFlight reads at once) and "Today" (the kick of the
// day's board, paged like the world). Every read is asynchronous: Show and the page moves return
// at once with the state Loading, and the answer, at stage 3 of a later frame, makes it Ready (or
// Empty, or Offline). An answer to an earlier request (the tab or the page changed meanwhile) is
// dropped. Without a login, or when a read fails, the state is Offline and the screen shows the
// player's own best instead of a list.
//
// Main thread only. Version() grows with every change the screen must draw.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/board/LeaderboardRow.h"
#include "game/board/NationTable.h"
#include "game/core/ECountry.h"

namespace Code::Game {
class GetLeaderboardResult;
class PlayFabService;
} // namespace Code::Game

namespace Code::Game::Board {

enum class LeaderboardTab { World, AroundMe, Nations, Today };

class LeaderboardModel {
public:
    static constexpr int kPageRows = 10;
    static constexpr int kWorldRows = 100;
    static constexpr int kAroundRows = 11;
    static constexpr int kNationReadsInFlight = 4;

    enum class State { Loading, Ready, Empty, Offline };

    // Who looks, and which boards: set before each Show.
    struct Viewer {
        std::string playFabId;
        std::int32_t best = 0;
        ECountry country = ECountry::NL;
        std::string worldStatistic = "highscore_distance";
        std::string todayStatistic;
    };

    // `service` must outlive the model, or the model be destroyed first (its answers then do nothing).
    explicit LeaderboardModel(PlayFabService& service);

    // Reads the tab's first page.
    void Show(LeaderboardTab tab, const Viewer& viewer);
    // Reads the tab's current page again.
    void Refresh();
    // The next or previous page of a paged tab; false (and nothing read) when there is none.
    bool NextPage();
    bool PreviousPage();

    LeaderboardTab Tab() const { return tab_; }
    State GetState() const { return state_; }
    const std::vector<LeaderboardRow>& Rows() const { return rows_; }
    int Page() const { return page_; }
    bool HasPreviousPage() const { return IsPaged() && page_ > 0; }
    bool HasNextPage() const;
    std::uint64_t Version() const { return version_; }
    std::int32_t OwnBest() const { return viewer_.best; }

    // "1,234": whole numbers with group separators, as the rows show them.
    static std::string Grouped(std::int64_t value);

private:
    bool IsPaged() const { return tab_ == LeaderboardTab::World || tab_ == LeaderboardTab::Today; }
    void Read();
    void ReadNations(std::uint64_t request);
    void ReadNextNation(std::uint64_t request);
    void TakeBoard(std::uint64_t request, const GetLeaderboardResult& result);
    void TakeNation(std::uint64_t request, ECountry country, const GetLeaderboardResult& result);
    void Fail(std::uint64_t request);
    void Changed() { ++version_; }

    PlayFabService& service_;
    Viewer viewer_;
    LeaderboardTab tab_ = LeaderboardTab::World;
    State state_ = State::Loading;
    std::vector<LeaderboardRow> rows_;
    int page_ = 0;
    bool lastPageFull_ = false;
    std::uint64_t request_ = 0;
    std::uint64_t version_ = 0;

    std::size_t nextNation_ = 0;
    int nationsInFlight_ = 0;
    int nationsAnswered_ = 0;
    NationTable nations_;

    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace Code::Game::Board
