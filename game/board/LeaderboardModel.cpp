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
    const std::uint64_t magnitude =
        negative ? std::uint64_t{0} - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    const std::string digits = std::to_string(magnitude);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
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

void LeaderboardModel::Refresh()
{
    if (tab_ == LeaderboardTab::Nations) nationsReadAt_.reset();
    Read();
}

void LeaderboardModel::Tick()
{
    const auto now = Clock::now();
    if (retries_.empty()) {
        if (nationsInFlight_ < kNationReadsInFlight && !nationQueue_.empty() &&
            now - lastNationSent_ >= kNationReadSpacing)
            ReadNextNation(request_);
        return;
    }
    std::vector<std::pair<std::optional<ECountry>, Clock::time_point>> due;
    for (auto it = retries_.begin(); it != retries_.end();) {
        if (it->second <= now) {
            due.push_back(*it);
            it = retries_.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto& [country, when] : due) {
        (void)when;
        if (!country) {
            Read();
            return;
        }
        nationQueue_.push_front(*country);
    }
}

void LeaderboardModel::RetryLater(std::optional<ECountry> country, const PlayFabError& error)
{
    const int seconds = std::max(1, error.RetryAfterSeconds.value_or(1));
    retries_.emplace_back(country, Clock::now() + std::chrono::seconds(seconds));
}

bool LeaderboardModel::HasNextPage() const
{
    if (tab_ == LeaderboardTab::Nations)
        return state_ == State::Ready && static_cast<std::size_t>(page_ + 1) * kPageRows < nationRows_.size();
    return IsPaged() && state_ == State::Ready && lastPageFull_ && (page_ + 1) * kPageRows < kWorldRows;
}

bool LeaderboardModel::NextPage()
{
    if (!HasNextPage()) return false;
    ++page_;
    if (tab_ == LeaderboardTab::Nations)
        ShowNations(State::Ready);
    else
        Read();
    return true;
}

bool LeaderboardModel::PreviousPage()
{
    if (!HasPreviousPage()) return false;
    --page_;
    if (tab_ == LeaderboardTab::Nations)
        ShowNations(State::Ready);
    else
        Read();
    return true;
}

void LeaderboardModel::Read()
{
    const std::uint64_t request = ++request_;
    retries_.clear();
    nationQueue_.clear();
    rows_.clear();
    state_ = State::Loading;
    Changed();
    if (!service_.IsAuthenticated()) {
        Fail(request, nullptr);
        return;
    }
    auto answer = [this, alive = std::weak_ptr<int>(alive_), request](const GetLeaderboardResult& result) {
        if (!alive.expired()) TakeBoard(request, result);
    };
    auto failure = [this, alive = std::weak_ptr<int>(alive_), request](const PlayFabError& error) {
        if (!alive.expired()) Fail(request, &error);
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
        row.Own = !viewer_.playFabId.empty() && entry.PlayFabId == viewer_.playFabId;
        rows_.push_back(std::move(row));
    }
    lastPageFull_ = static_cast<int>(result.Leaderboard.size()) >= kPageRows;
    state_ = rows_.empty() ? State::Empty : State::Ready;
    Changed();
}

void LeaderboardModel::ReadNations(std::uint64_t request)
{
    if (nationsReadAt_ && Clock::now() - *nationsReadAt_ < kNationsKeptFor) {
        ShowNations(State::Ready);
        return;
    }
    nations_ = NationTable();
    nationQueue_.assign(CountryCodes::All().begin(), CountryCodes::All().end());
    nationsInFlight_ = 0;
    nationsAnswered_ = 0;
    ReadNextNation(request); // the others from Tick, kNationReadSpacing apart
}

void LeaderboardModel::ReadNextNation(std::uint64_t request)
{
    // While a read waits out its throttling, no more are sent.
    if (request != request_ || nationQueue_.empty() || !retries_.empty()) return;
    const ECountry country = nationQueue_.front();
    nationQueue_.pop_front();
    lastNationSent_ = Clock::now();
    ++nationsInFlight_;
    service_.GetLeaderboard(
        NationTable::StatisticName(country), 0, NationTable::kCountedPlayers,
        [this, alive = std::weak_ptr<int>(alive_), request, country](const GetLeaderboardResult& result) {
            if (!alive.expired()) TakeNation(request, country, result);
        },
        [this, alive = std::weak_ptr<int>(alive_), request, country](const PlayFabError& error) {
            if (alive.expired() || request != request_) return;
            --nationsInFlight_;
            if (error.Error == "APIClientRequestRateLimitExceeded") {
                // Sent again in its turn: the countries still to read go after it.
                RetryLater(country, error);
                return;
            }
            Fail(request, &error);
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
    nationRows_ = nations_.Ranked();
    if (nationsAnswered_ < static_cast<int>(CountryCodes::kCount)) {
        ShowNations(State::Loading); // the table fills in as the countries answer
        return;
    }
    nationsReadAt_ = Clock::now();
    ShowNations(State::Ready);
}

void LeaderboardModel::ShowNations(State state)
{
    rows_.clear();
    const std::size_t first = static_cast<std::size_t>(page_) * kPageRows;
    for (std::size_t i = first; i < nationRows_.size() && i < first + kPageRows; ++i) {
        const NationTable::Row& nation = nationRows_[i];
        LeaderboardRow row;
        row.Place = nation.Position + 1;
        row.Country = nation.Country;
        row.Name = std::string(CountryCodes::Text(nation.Country));
        row.Value = nation.Score;
        row.Own = nation.Country == viewer_.country;
        rows_.push_back(std::move(row));
    }
    state_ = state;
    Changed();
}

void LeaderboardModel::Fail(std::uint64_t request, const PlayFabError* error)
{
    if (request != request_) return;
    if (error && error->Error == "APIClientRequestRateLimitExceeded") {
        RetryLater(std::nullopt, *error);
        return;
    }
    ++request_; // the other reads of a nations table that failed are dropped as they answer
    rows_.clear();
    state_ = State::Offline;
    Changed();
}

} // namespace Code::Game::Board
