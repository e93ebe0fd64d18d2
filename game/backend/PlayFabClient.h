#pragma once
// The game backend's client calls over HTTP: every call is `POST {base}/Client/{Call}` with a JSON
// body; the answer is an envelope whose "data" object is the result. A login keeps the session
// ticket here, in memory only, and every later call carries it in "X-Authorization". The ticket
// is never logged, stored or handed out.
//
// Calls return at once. Each answers with exactly one of its two callbacks, on the main thread,
// from inside HttpClient::Poll (stage 3 of a later frame through HttpSystem). An answer that is not
// in the protocol's form (not JSON, missing or mistyped fields, too large) is a failure with a
// readable report; single unusable entries of a list are dropped and described instead. When the
// client is destroyed, the callbacks of calls still in flight never run.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/backend/GetLeaderboardResult.h"
#include "game/backend/GetPlayerStatisticsResult.h"
#include "game/backend/GetUserDataResult.h"
#include "game/backend/LoginResult.h"
#include "game/backend/PlayFabError.h"
#include "game/backend/StatisticValue.h"
#include "game/backend/UpdateUserDataResult.h"
#include "game/backend/UpdateUserTitleDisplayNameResult.h"
#include "game/backend/UserDataRecord.h"

namespace Engine {
class HttpClient;
struct HttpResponse;
} // namespace Engine

namespace Code::Game {

class PlayFabClient {
public:
    template <class Result>
    using Success = std::function<void(const Result&)>;
    using Done = std::function<void()>;
    using Failure = std::function<void(const PlayFabError&)>;

    // `http` must outlive the client (the scene's HttpSystem outlives every component).
    explicit PlayFabClient(Engine::HttpClient& http);
    ~PlayFabClient();
    PlayFabClient(const PlayFabClient&) = delete;
    PlayFabClient& operator=(const PlayFabClient&) = delete;

    // The address of the hosted service for a title: "https://{titleId}.playfabapi.com".
    static std::string HostedBaseUrl(std::string_view titleId);

    // Client settings. The base address has no trailing slash; the time-out is per call.
    const std::string& TitleId() const { return titleId_; }
    void SetTitleId(std::string titleId) { titleId_ = std::move(titleId); }
    const std::string& BaseUrl() const { return baseUrl_; }
    void SetBaseUrl(std::string baseUrl);
    void SetTimeoutSeconds(double seconds) { timeoutSeconds_ = seconds; }

    // A login succeeded and its ticket is held.
    bool HasSession() const { return !sessionTicket_.empty(); }
    // Wipes the ticket; later calls that need it fail at once.
    void ForgetSession();

    // Logins send the title id and ask for the account to be created when createAccount is true.
    void LoginWithCustomID(const std::string& customId, bool createAccount, Success<LoginResult> onSuccess,
                           Failure onFailure);
    void LoginWithAndroidDeviceID(const std::string& androidDeviceId, const std::string& os,
                                  const std::string& androidDevice, bool createAccount, Success<LoginResult> onSuccess,
                                  Failure onFailure);
    void LoginWithIOSDeviceID(const std::string& deviceId, const std::string& os, const std::string& deviceModel,
                              bool createAccount, Success<LoginResult> onSuccess, Failure onFailure);

    // Calls of the logged-in player. Without a session they fail at once (before returning).
    void UpdatePlayerStatistics(const std::vector<StatisticValue>& statistics, Done onSuccess, Failure onFailure);
    void GetPlayerStatistics(Success<GetPlayerStatisticsResult> onSuccess, Failure onFailure);
    void UpdateUserData(const std::vector<UserDataRecord>& data, Success<UpdateUserDataResult> onSuccess,
                        Failure onFailure);
    // The same with the keys readable by every player ("Public") when `isPublic`.
    void UpdateUserData(const std::vector<UserDataRecord>& data, bool isPublic, Success<UpdateUserDataResult> onSuccess,
                        Failure onFailure);
    void GetUserData(const std::string& playFabId, Success<GetUserDataResult> onSuccess, Failure onFailure);
    // The name other players see on the boards. The service checks its length (3 to 25 characters)
    // and answers the name it holds.
    void UpdateUserTitleDisplayName(const std::string& displayName, Success<UpdateUserTitleDisplayNameResult> onSuccess,
                                    Failure onFailure);

    // Boards: one statistic's values, highest first. A page from `startPosition` (0 is the top) of
    // at most `maxResults` rows (the service allows 100 at most), or the rows around a player (the
    // caller when `playFabId` is empty). An answer without a Leaderboard list is a failure.
    void GetLeaderboard(const std::string& statisticName, std::int64_t startPosition, int maxResults,
                        Success<GetLeaderboardResult> onSuccess, Failure onFailure);
    void GetLeaderboardAroundPlayer(const std::string& statisticName, int maxResults,
                                    const std::optional<std::string>& playFabId,
                                    Success<GetLeaderboardResult> onSuccess, Failure onFailure);

    // Links and unlinks of the logged-in account's ids (an account holds one id of each kind). An
    // unlink without an id removes the account's id of that kind.
    void LinkCustomID(const std::string& customId, bool forceLink, Done onSuccess, Failure onFailure);
    void UnlinkCustomID(const std::optional<std::string>& customId, Done onSuccess, Failure onFailure);
    void UnlinkAndroidDeviceID(Done onSuccess, Failure onFailure);
    void UnlinkIOSDeviceID(Done onSuccess, Failure onFailure);

    // Calls sent whose callback has not run yet.
    std::size_t CallsInFlight() const { return inFlight_; }

    // Replaces the HTTP client for the fuzz harness of the answer readers: every call hands its
    // request to `transport`, which answers through the given callback (at once or later), and the
    // answer then goes through the same readers as a real one. Empty restores the HTTP client.
    using Transport = std::function<void(const std::string& url, const std::string& body,
                                         std::function<void(const Engine::HttpResponse&)> answer)>;
    void SetTransportForTesting(Transport transport) { transport_ = std::move(transport); }

private:
    using DataHandler = std::function<void(const nlohmann::ordered_json& data, const std::string& endpoint)>;

    void ReadBoard(std::string_view call, const nlohmann::ordered_json& body, Success<GetLeaderboardResult> onSuccess,
                   Failure onFailure);
    void Login(std::string_view call, nlohmann::ordered_json body, Success<LoginResult> onSuccess, Failure onFailure);
    void Send(std::string_view call, const nlohmann::ordered_json& body, bool withTicket, DataHandler onData,
              Failure onFailure);
    bool RequireSession(std::string_view call, const Failure& onFailure) const;
    void SendForSession(std::string_view call, const nlohmann::ordered_json& body, Done onSuccess, Failure onFailure);

    Engine::HttpClient& http_;
    std::string titleId_;
    std::string baseUrl_;
    double timeoutSeconds_ = 10.0;
    std::string sessionTicket_;
    std::size_t inFlight_ = 0;
    Transport transport_;
    // Expires with the client: callbacks of calls still in flight see it and do nothing.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace Code::Game
