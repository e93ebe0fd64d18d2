/*
 * Loads the rows of one leaderboard tab at a time and calls Changed whenever the state moves on.
 * Show, Refresh and the paging calls all end in Read, which clears the rows, enters Loading and
 * sends the requests; answers return through TakeBoard, TakeNation or Fail. Each Read takes a new
 * request number, and an answer carrying an older number is ignored, so a late reply cannot
 * overwrite what was asked for since.
 */
#include "game/board/LeaderboardModel.h"

#include <algorithm>

#include "game/backend/GetLeaderboardResult.h"
#include "game/backend/PlayFabError.h"
#include "game/backend/PlayFabService.h"
#include "game/board/BoardName.h"
#include "game/board/CountryCodes.h"

namespace Code::Game::Board {

LeaderboardModel::LeaderboardModel(PlayFabService& service) : service_(service) {}

std::string LeaderboardModel::Grouped(std::int64_t value)
{
    const bool negative = value < 0;
    // Negated as an unsigned number, because the lowest 64-bit value has no positive counterpart
    // and negating it as signed would overflow.
    const std::uint64_t magnitude =
        negative ? std::uint64_t{0} - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    const std::string digits = std::to_string(magnitude);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits still to come are a multiple of three: 1234567 gets one
        // before the 2 and one before the 5, giving "1,234,567".
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

void LeaderboardModel::Show(LeaderboardTab tab, const Viewer& viewer)
{
    tab_ = tab;
    viewer_ = viewer;
    page_ = 0;
    Read();
}

void LeaderboardModel::Refresh() { Read(); }

bool LeaderboardModel::HasNextPage() const
{
    // A full page is the only hint that more rows follow. (page_ + 1) * kPageRows is the index of
    // the next page's first row, which must lie below kWorldRows.
    return IsPaged() && state_ == State::Ready && lastPageFull_ && (page_ + 1) * kPageRows < kWorldRows;
}

bool LeaderboardModel::NextPage()
{
    if (!HasNextPage()) return false;
    ++page_;
    Read();
    return true;
}

bool LeaderboardModel::PreviousPage()
{
    if (!HasPreviousPage()) return false;
    --page_;
    Read();
    return true;
}

void LeaderboardModel::Read()
{
    const std::uint64_t request = ++request_;
    rows_.clear();
    state_ = State::Loading;
    Changed();
    if (!service_.IsAuthenticated()) {
        Fail(request);
        return;
    }
    // The answer may arrive after this model is gone, so the callback checks the weak pointer
    // before it touches any member.
    auto answer = [this, alive = std::weak_ptr<int>(alive_), request](const GetLeaderboardResult& result) {
        if (!alive.expired()) TakeBoard(request, result);
    };
    auto failure = [this, alive = std::weak_ptr<int>(alive_), request](const PlayFabError&) {
        if (!alive.expired()) Fail(request);
    };
    switch (tab_) {
    case LeaderboardTab::World:
        service_.GetLeaderboard(viewer_.worldStatistic, std::int64_t{page_} * kPageRows, kPageRows, answer, failure);
        break;
    case LeaderboardTab::Today:
        service_.GetLeaderboard(viewer_.todayStatistic, std::int64_t{page_} * kPageRows, kPageRows, answer, failure);
        break;
    case LeaderboardTab::AroundMe:
        service_.GetLeaderboardAroundPlayer(viewer_.worldStatistic, kAroundRows, std::nullopt, answer, failure);
        break;
    case LeaderboardTab::Nations: ReadNations(request); break;
    }
}

void LeaderboardModel::TakeBoard(std::uint64_t request, const GetLeaderboardResult& result)
{
    if (request != request_) return;
    for (const PlayerLeaderboardEntry& entry : result.Leaderboard) {
        // Players who moved to another country or never kicked sit on the boards at 0 or below.
        if (entry.StatValue <= 0) continue;
        const BoardName name = BoardName::Parse(entry.DisplayName);
        LeaderboardRow row;
        row.Place = entry.Position + 1;
        row.Country = name.Country;
        row.Name = name.Name;
        row.Value = entry.StatValue;
        // Without the check for an empty id, a viewer with no id would match an entry that has
        // none either.
        row.Own = !viewer_.playFabId.empty() && entry.PlayFabId == viewer_.playFabId;
        rows_.push_back(std::move(row));
    }
    // Counts the rows as answered, not those kept, because the entries skipped above still took up
    // places on the page.
    lastPageFull_ = static_cast<int>(result.Leaderboard.size()) >= kPageRows;
    state_ = rows_.empty() ? State::Empty : State::Ready;
    Changed();
}

void LeaderboardModel::ReadNations(std::uint64_t request)
{
    nations_ = NationTable();
    nextNation_ = 0;
    nationsInFlight_ = 0;
    nationsAnswered_ = 0;
    // Starts only the first few reads; from then on each answer starts the next one, which keeps
    // the number of open requests limited.
    for (int i = 0; i < kNationReadsInFlight; ++i) ReadNextNation(request);
}

void LeaderboardModel::ReadNextNation(std::uint64_t request)
{
    // The last answers also ask for a next country when none is left, so running out is a normal
    // case here.
    if (request != request_ || nextNation_ >= CountryCodes::kCount) return;
    const ECountry country = CountryCodes::All()[nextNation_++];
    ++nationsInFlight_;
    service_.GetLeaderboard(
        NationTable::StatisticName(country), 0, NationTable::kCountedPlayers,
        [this, alive = std::weak_ptr<int>(alive_), request, country](const GetLeaderboardResult& result) {
            if (!alive.expired()) TakeNation(request, country, result);
        },
        [this, alive = std::weak_ptr<int>(alive_), request](const PlayFabError&) {
            // One failed read turns the whole table Offline, since a ranking that lacks a country
            // would give wrong places.
            if (!alive.expired()) Fail(request);
        });
}

void LeaderboardModel::TakeNation(std::uint64_t request, ECountry country, const GetLeaderboardResult& result)
{
    if (request != request_) return;
    --nationsInFlight_;
    ++nationsAnswered_;
    std::vector<std::int32_t> values;
    for (const PlayerLeaderboardEntry& entry : result.Leaderboard) values.push_back(entry.StatValue);
    nations_.Add(country, values);
    // Answers are counted, not requests sent: when the last country has been asked for, others may
    // still be open. The ranking is made once all have answered, in whatever order they came.
    if (nationsAnswered_ < static_cast<int>(CountryCodes::kCount)) {
        ReadNextNation(request);
        return;
    }
    for (const NationTable::Row& nation : nations_.Ranked()) {
        LeaderboardRow row;
        row.Place = nation.Position + 1;
        row.Country = nation.Country;
        row.Name = std::string(CountryCodes::Text(nation.Country));
        row.Value = nation.Score;
        row.Own = nation.Country == viewer_.country;
        rows_.push_back(std::move(row));
    }
    state_ = State::Ready;
    Changed();
}

void LeaderboardModel::Fail(std::uint64_t request)
{
    if (request != request_) return;
    ++request_; // the other reads of a nations table that failed are dropped as they answer
    rows_.clear();
    state_ = State::Offline;
    Changed();
}

} // namespace Code::Game::Board
