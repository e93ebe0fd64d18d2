/*
 * Turns typed calls into JSON posts to the PlayFab client API, and the answers into result objects
 * or a PlayFabError. Calls that need a session check for one, build a body and go through Send,
 * whose deliver handler unpacks the envelope with ReadAnswer and passes the data object to the
 * call's own reader. A login stores the session ticket that those calls send as a header, so it
 * has to succeed first. A bad entry in a list is skipped and noted in Problems, while a list of
 * the wrong type fails the whole call.
 */
#include "game/backend/PlayFabClient.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/platform/HttpClient.h"

namespace Code::Game {

namespace {

using Json = nlohmann::ordered_json;

// These limits apply to text taken from answers: a ticket or player id over its limit is refused,
// and a statistic entry with too long a name is skipped.
constexpr std::size_t kMaxTicketLength = 4096;
constexpr std::size_t kMaxPlayerIdLength = 64;
constexpr std::size_t kMaxStatisticNameLength = 128;
constexpr std::size_t kMaxProblemsKept = 5;
// Longer display names are cut to this many bytes as they are read (the service allows 25 characters).
constexpr std::size_t kMaxDisplayNameBytes = 100;

// Either the "data" object of a successful answer or why the call failed.
using Answer = std::variant<Json, PlayFabError>;

// Gives a transport failure the short text that goes into PlayFabError::Error. None and Other are
// listed without a default label, so a compiler can warn when a new enumerator is not handled.
const char* FailureName(Engine::HttpFailure failure)
{
    switch (failure) {
    case Engine::HttpFailure::Timeout: return "Timeout";
    case Engine::HttpFailure::TooLarge: return "ResponseTooLarge";
    case Engine::HttpFailure::Connection: return "ConnectionError";
    case Engine::HttpFailure::Tls: return "SecureConnectionError";
    case Engine::HttpFailure::InvalidRequest: return "InvalidRequest";
    case Engine::HttpFailure::None:
    case Engine::HttpFailure::Other: break;
    }
    return "TransportError";
}

// Builds the error for an answer that arrived but cannot be used. The data handlers are not given
// the HTTP status, so they pass 200; ReadAnswer passes the real one.
PlayFabError ClientError(const std::string& endpoint, long httpCode, std::string message)
{
    PlayFabError error;
    error.ApiEndpoint = endpoint;
    error.HttpCode = httpCode;
    error.Error = "InvalidResponse";
    error.ErrorMessage = std::move(message);
    return error;
}

// A missing key and a value of another type both give the fallback, so get is called only on a
// string and cannot throw a type error.
std::string StringOr(const Json& object, const char* key, std::string fallback = {})
{
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// Accepts whole numbers only; 3.0 is stored as a floating-point value and gives nullopt, as text
// does.
std::optional<std::int64_t> Integer(const Json& value)
{
    // The unsigned case has to come first, because is_number_integer is true for unsigned values
    // too. Without the range check, 9223372036854775808 would turn negative in the cast.
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
        return static_cast<std::int64_t>(u);
    }
    if (value.is_number_integer()) return value.get<std::int64_t>();
    return std::nullopt;
}

// Refuses values outside the range instead of wrapping them: 2147483648 gives nullopt, not
// -2147483648.
std::optional<std::int32_t> Int32(const Json& value)
{
    const auto wide = Integer(value);
    if (!wide || *wide < std::numeric_limits<std::int32_t>::min() || *wide > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(*wide);
}

// Collects the reasons for each field, given either as one text or as a list. A list such as ["too
// short", 3] keeps only "too short", and a field without any text is still recorded with an empty
// list. An errorDetails that is not an object is ignored.
void ReadErrorDetails(const Json& doc, PlayFabError& error)
{
    const auto details = doc.find("errorDetails");
    if (details == doc.end() || !details->is_object()) return;
    for (const auto& [field, reasons] : details->items()) {
        std::vector<std::string> texts;
        if (reasons.is_string()) texts.push_back(reasons.get<std::string>());
        if (reasons.is_array())
            for (const Json& reason : reasons)
                if (reason.is_string()) texts.push_back(reason.get<std::string>());
        error.ErrorDetails.emplace_back(field, std::move(texts));
    }
}

// Reads the service's own description of a failed call. No field is required, so an incomplete
// error answer still produces a usable PlayFabError.
PlayFabError ServiceError(const std::string& endpoint, const Engine::HttpResponse& response, const Json& doc)
{
    PlayFabError error;
    error.ApiEndpoint = endpoint;
    error.HttpCode = response.statusCode;
    error.Error = StringOr(doc, "error", "ServiceError");
    if (const auto code = doc.find("errorCode"); code != doc.end()) error.ErrorCode = Integer(*code).value_or(0);
    error.ErrorMessage = StringOr(doc, "errorMessage");
    ReadErrorDetails(doc, error);
    // The wait time from the HTTP response takes precedence. The value in the body is used only
    // when the response has none, and a negative one is ignored.
    error.RetryAfterSeconds = response.retryAfterSeconds;
    if (const auto retry = doc.find("retryAfterSeconds"); !error.RetryAfterSeconds && retry != doc.end())
        if (const auto seconds = Int32(*retry); seconds && *seconds >= 0) error.RetryAfterSeconds = *seconds;
    return error;
}

// The envelope of one answer: transport failures, bodies that are not a JSON object, error
// answers and success answers without a "data" object.
Answer ReadAnswer(const std::string& endpoint, const Engine::HttpResponse& response)
{
    // Nothing was received in this case, so there is no body to parse and HttpCode keeps its
    // default.
    if (!response.Answered()) {
        PlayFabError error;
        error.ApiEndpoint = endpoint;
        error.Error = FailureName(response.failure);
        error.ErrorMessage = response.error;
        return error;
    }
    // With exceptions switched off, a parse failure returns a discarded value, which the next line
    // tests for.
    Json doc = Json::parse(response.body, nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
        return ClientError(endpoint, response.statusCode,
                           "the answer is not a JSON object (" + std::to_string(response.body.size()) + " bytes)");
    // The status is judged after the body. An HTML page sent with status 502 is therefore reported
    // as InvalidResponse with HttpCode 502, and ServiceError always gets a JSON object.
    if (!response.Succeeded()) return ServiceError(endpoint, response, doc);
    const auto data = doc.find("data");
    if (data == doc.end() || !data->is_object())
        return ClientError(endpoint, response.statusCode, "the answer has no data object");
    // Moving is fine because doc is local and ends here. The round brackets matter: with braces,
    // the JSON library may wrap the value in a one-element array.
    return Json(std::move(*data));
}

// The ticket is later sent as a header value, so only visible ASCII is accepted; a space, a line
// break or a byte above 0x7e makes it unusable. The test holds whether char is signed or not,
// since such high bytes are either negative or too large.
bool IsTicketText(const std::string& text)
{
    return !text.empty() && text.size() <= kMaxTicketLength &&
           std::all_of(text.begin(), text.end(), [](char c) { return c > 0x20 && c < 0x7f; });
}

// Spells out the ASCII ranges, so the result does not depend on the locale.
bool IsPlayerId(const std::string& text)
{
    return !text.empty() && text.size() <= kMaxPlayerIdLength && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' || c == '_';
    });
}

// Keeps the first few problems of a list and counts the rest in one closing line.
class ProblemList {
public:
    // Writes into the caller's list, which must outlive this object and start empty, because its
    // size is what is compared with the limit.
    explicit ProblemList(std::vector<std::string>& out) : out_(out) {}
    ~ProblemList()
    {
        // The closing line appears only on destruction. The readers hold this object as a local,
        // so the line is in place before the result reaches a callback.
        if (dropped_ > 0) out_.push_back("and " + std::to_string(dropped_) + " more");
    }
    // A copy would add a second closing line from its own destructor.
    ProblemList(const ProblemList&) = delete;
    ProblemList& operator=(const ProblemList&) = delete;

    // With eight problems, the first five are kept as text and dropped_ ends at 3, which gives
    // "and 3 more".
    void Add(std::string problem)
    {
        if (out_.size() < kMaxProblemsKept)
            out_.push_back(std::move(problem));
        else
            ++dropped_;
    }

private:
    std::vector<std::string>& out_;
    std::size_t dropped_ = 0;
};

// Returns an error only when the list as a whole is unusable; nullopt means success, even if
// entries were skipped. The same convention holds for ReadUserData and ReadLeaderboard.
std::optional<PlayFabError> ReadStatistics(const Json& data, const std::string& endpoint,
                                           GetPlayerStatisticsResult& out)
{
    const auto list = data.find("Statistics");
    if (list == data.end() || list->is_null()) return std::nullopt; // no statistics yet
    if (!list->is_array()) return ClientError(endpoint, 200, "Statistics is not a list");
    ProblemList problems(out.Problems);
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& entry = (*list)[i];
        const std::string where = "Statistics[" + std::to_string(i) + "]";
        if (!entry.is_object()) {
            problems.Add(where + " is not an object");
            continue;
        }
        const std::string name = StringOr(entry, "StatisticName");
        const auto value = entry.find("Value");
        const std::optional<std::int32_t> number = value == entry.end() ? std::nullopt : Int32(*value);
        // An empty name covers three cases at once: a missing key, a value that is not text and a
        // text that is empty. The name is checked before the number, so the message below quotes
        // only a name within the limit.
        if (name.empty() || name.size() > kMaxStatisticNameLength)
            problems.Add(where + " has no usable StatisticName");
        else if (!number)
            problems.Add(where + " (" + name + ") has no 32-bit whole Value");
        else
            out.Statistics.push_back({name, *number});
    }
    return std::nullopt;
}

// Walks an object keyed by record name, not a list. The ordered JSON type keeps the records in the
// order of the answer.
std::optional<PlayFabError> ReadUserData(const Json& data, const std::string& endpoint, GetUserDataResult& out)
{
    const auto records = data.find("Data");
    if (records == data.end() || records->is_null()) return std::nullopt; // no data yet
    if (!records->is_object()) return ClientError(endpoint, 200, "Data is not an object");
    ProblemList problems(out.Problems);
    for (const auto& [key, record] : records->items()) {
        const auto value = record.is_object() ? record.find("Value") : record.end();
        // The is_object test must stay first, because value is only a placeholder iterator when
        // the record is not an object. The key is shortened in the message so that a huge one
        // cannot fill the problem text.
        if (!record.is_object() || value == record.end() || !value->is_string())
            problems.Add("Data[\"" + key.substr(0, kMaxStatisticNameLength) + "\"] has no string Value");
        else
            out.Data.push_back({key, value->get<std::string>()});
    }
    return std::nullopt;
}

// Turns one row into an entry, or notes a single problem and returns nullopt. Only the id, the
// value and the position are required; a missing DisplayName becomes an empty text.
std::optional<PlayerLeaderboardEntry> ReadBoardRow(const Json& row, const std::string& where, ProblemList& problems)
{
    if (!row.is_object()) {
        problems.Add(where + " is not an object");
        return std::nullopt;
    }
    PlayerLeaderboardEntry entry;
    entry.PlayFabId = StringOr(row, "PlayFabId");
    const auto value = row.find("StatValue");
    const auto position = row.find("Position");
    const std::optional<std::int32_t> number = value == row.end() ? std::nullopt : Int32(*value);
    // -1 stands for a missing or unusable place.
    const std::int64_t place = position == row.end() ? -1 : Integer(*position).value_or(-1);
    // Comes before the number check because the next message quotes the id.
    if (!IsPlayerId(entry.PlayFabId)) {
        problems.Add(where + " has no usable PlayFabId");
        return std::nullopt;
    }
    // A position that is missing, negative or not a whole number fails the same test, since the
    // first and last of these were turned into -1.
    if (!number || place < 0) {
        problems.Add(where + " (" + entry.PlayFabId + ") has no 32-bit whole StatValue and Position");
        return std::nullopt;
    }
    entry.StatValue = *number;
    entry.Position = place;
    entry.DisplayName = StringOr(row, "DisplayName").substr(0, kMaxDisplayNameBytes);
    return entry;
}

// Unlike the statistics, a missing list is an error here. A skipped row does not shift the others,
// because Position is taken from the row and not from the index.
std::optional<PlayFabError> ReadLeaderboard(const Json& data, const std::string& endpoint, GetLeaderboardResult& out)
{
    const auto list = data.find("Leaderboard");
    if (list == data.end() || !list->is_array()) return ClientError(endpoint, 200, "Leaderboard is not a list");
    ProblemList problems(out.Problems);
    for (std::size_t i = 0; i < list->size(); ++i)
        if (auto entry = ReadBoardRow((*list)[i], "Leaderboard[" + std::to_string(i) + "]", problems))
            out.Leaderboard.push_back(std::move(*entry));
    return std::nullopt;
}

// Writes compact JSON on one line (indent -1) and leaves non-ASCII text as UTF-8 instead of
// escaping it.
std::string Dump(const Json& body)
{
    // Profile texts may hold broken UTF-8; those bytes go out as U+FFFD instead of failing.
    return body.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace

PlayFabClient::PlayFabClient(Engine::HttpClient& http) : http_(http) {}

// Wipes the ticket before the string's memory is released.
PlayFabClient::~PlayFabClient() { ForgetSession(); }

// The title id becomes the first label of the host name. There is no slash at the end, because
// Send's endpoints start with one.
std::string PlayFabClient::HostedBaseUrl(std::string_view titleId)
{
    return "https://" + std::string(titleId) + ".playfabapi.com";
}

// Removes all trailing slashes, so a base ending in "//" does not produce a double slash before
// "/Client/". An empty text stays empty.
void PlayFabClient::SetBaseUrl(std::string baseUrl)
{
    while (!baseUrl.empty() && baseUrl.back() == '/') baseUrl.pop_back();
    baseUrl_ = std::move(baseUrl);
}

// Overwrites the characters before clearing, because clear only resets the length and would leave
// the ticket in the buffer. It does nothing harmful when there is no ticket.
void PlayFabClient::ForgetSession()
{
    std::fill(sessionTicket_.begin(), sessionTicket_.end(), '\0');
    sessionTicket_.clear();
    sessionTicket_.shrink_to_fit();
}

// The three login calls differ only in how they name the device or id; Login handles the answer.
// The title id is read at the moment of the call, so it must be set beforehand. With createAccount
// false, the service answers an unknown id with an error.
void PlayFabClient::LoginWithCustomID(const std::string& customId, bool createAccount, Success<LoginResult> onSuccess,
                                      Failure onFailure)
{
    Login("LoginWithCustomID", Json{{"TitleId", titleId_}, {"CustomId", customId}, {"CreateAccount", createAccount}},
          std::move(onSuccess), std::move(onFailure));
}

void PlayFabClient::LoginWithAndroidDeviceID(const std::string& androidDeviceId, const std::string& os,
                                             const std::string& androidDevice, bool createAccount,
                                             Success<LoginResult> onSuccess, Failure onFailure)
{
    Login("LoginWithAndroidDeviceID",
          Json{{"TitleId", titleId_},
               {"AndroidDeviceId", androidDeviceId},
               {"OS", os},
               {"AndroidDevice", androidDevice},
               {"CreateAccount", createAccount}},
          std::move(onSuccess), std::move(onFailure));
}

// The keys here are DeviceId and DeviceModel, where the Android call uses AndroidDeviceId and
// AndroidDevice.
void PlayFabClient::LoginWithIOSDeviceID(const std::string& deviceId, const std::string& os,
                                         const std::string& deviceModel, bool createAccount,
                                         Success<LoginResult> onSuccess, Failure onFailure)
{
    Login("LoginWithIOSDeviceID",
          Json{{"TitleId", titleId_},
               {"DeviceId", deviceId},
               {"OS", os},
               {"DeviceModel", deviceModel},
               {"CreateAccount", createAccount}},
          std::move(onSuccess), std::move(onFailure));
}

// Checks the whole answer before it touches the stored session, so a login that fails leaves an
// earlier ticket in place. onFailure is copied into the handler because Send needs it as well.
void PlayFabClient::Login(std::string_view call, Json body, Success<LoginResult> onSuccess, Failure onFailure)
{
    auto onData = [this, onSuccess = std::move(onSuccess), onFailure](const Json& data, const std::string& endpoint) {
        std::string ticket = StringOr(data, "SessionTicket");
        LoginResult result;
        result.PlayFabId = StringOr(data, "PlayFabId");
        const auto created = data.find("NewlyCreated");
        if (!IsTicketText(ticket))
            return onFailure(ClientError(endpoint, 200, "the login answer has no usable SessionTicket"));
        if (!IsPlayerId(result.PlayFabId))
            return onFailure(ClientError(endpoint, 200, "the login answer has no usable PlayFabId"));
        // A missing or null NewlyCreated counts as false, while a value such as "yes" or 1 fails
        // the login.
        if (created != data.end() && !created->is_null() && !created->is_boolean())
            return onFailure(ClientError(endpoint, 200, "NewlyCreated in the login answer is not true or false"));
        result.NewlyCreated = created != data.end() && created->is_boolean() && created->get<bool>();
        // Wipes the old ticket before the new one takes its place. The new ticket is stored before
        // onSuccess runs, so that callback can already make calls that need a session.
        ForgetSession();
        sessionTicket_ = std::move(ticket);
        onSuccess(result);
    };
    // The false keeps a ticket from an earlier login out of the request headers.
    Send(call, body, false, std::move(onData), std::move(onFailure));
}

void PlayFabClient::UpdatePlayerStatistics(const std::vector<StatisticValue>& statistics, Done onSuccess,
                                           Failure onFailure)
{
    if (!RequireSession("UpdatePlayerStatistics", onFailure)) return;
    // Starts as an explicit array, so that an empty vector is sent as [] and not as null.
    Json list = Json::array();
    for (const StatisticValue& s : statistics) list.push_back({{"StatisticName", s.StatisticName}, {"Value", s.Value}});
    Send(
        "UpdatePlayerStatistics", Json{{"Statistics", std::move(list)}}, true,
        [onSuccess = std::move(onSuccess)](const Json&, const std::string&) { onSuccess(); }, std::move(onFailure));
}

// Sends an explicit empty object, because a default JSON value would be written as null. onFailure
// has two users: the data handler for an unusable list, and Send for a failed call.
void PlayFabClient::GetPlayerStatistics(Success<GetPlayerStatisticsResult> onSuccess, Failure onFailure)
{
    if (!RequireSession("GetPlayerStatistics", onFailure)) return;
    Send(
        "GetPlayerStatistics", Json::object(), true,
        [onSuccess = std::move(onSuccess), onFailure](const Json& data, const std::string& endpoint) {
            GetPlayerStatisticsResult result;
            if (auto error = ReadStatistics(data, endpoint, result)) return onFailure(*error);
            onSuccess(result);
        },
        onFailure);
}

// Writes without a Permission entry, as the longer overload does when isPublic is false.
void PlayFabClient::UpdateUserData(const std::vector<UserDataRecord>& data, Success<UpdateUserDataResult> onSuccess,
                                   Failure onFailure)
{
    UpdateUserData(data, false, std::move(onSuccess), std::move(onFailure));
}

void PlayFabClient::UpdateUserData(const std::vector<UserDataRecord>& data, bool isPublic,
                                   Success<UpdateUserDataResult> onSuccess, Failure onFailure)
{
    if (!RequireSession("UpdateUserData", onFailure)) return;
    Json values = Json::object();
    // When a key occurs twice, the later record's value replaces the earlier one.
    for (const UserDataRecord& record : data) values[record.Key] = record.Value;
    Json body{{"Data", std::move(values)}};
    // The key is left out unless the data is to be public, so no permission is requested in that
    // case.
    if (isPublic) body["Permission"] = "Public";
    Send(
        "UpdateUserData", body, true,
        [onSuccess = std::move(onSuccess)](const Json& answer, const std::string&) {
            UpdateUserDataResult result;
            // The service has already accepted the write, so an odd version does not fail the
            // call. A missing or negative value, or one such as 4294967296 that does not fit 32
            // bits, leaves DataVersion at its default.
            if (const auto version = answer.find("DataVersion"); version != answer.end()) {
                const auto number = Integer(*version);
                if (number && *number >= 0 && *number <= std::numeric_limits<std::uint32_t>::max())
                    result.DataVersion = static_cast<std::uint32_t>(*number);
            }
            onSuccess(result);
        },
        std::move(onFailure));
}

// The player id is always part of the body, so the caller names whose data to read even when it is
// the logged-in player's own.
void PlayFabClient::GetUserData(const std::string& playFabId, Success<GetUserDataResult> onSuccess, Failure onFailure)
{
    if (!RequireSession("GetUserData", onFailure)) return;
    Send(
        "GetUserData", Json{{"PlayFabId", playFabId}}, true,
        [onSuccess = std::move(onSuccess), onFailure](const Json& data, const std::string& endpoint) {
            GetUserDataResult result;
            if (auto error = ReadUserData(data, endpoint, result)) return onFailure(*error);
            onSuccess(result);
        },
        onFailure);
}

void PlayFabClient::UpdateUserTitleDisplayName(const std::string& displayName,
                                               Success<UpdateUserTitleDisplayNameResult> onSuccess, Failure onFailure)
{
    if (!RequireSession("UpdateUserTitleDisplayName", onFailure)) return;
    Send(
        "UpdateUserTitleDisplayName", Json{{"DisplayName", displayName}}, true,
        [onSuccess = std::move(onSuccess), onFailure](const Json& data, const std::string& endpoint) {
            UpdateUserTitleDisplayNameResult result;
            const auto name = data.find("DisplayName");
            // A missing or null name is accepted and gives an empty DisplayName; a number or an
            // object fails the call.
            if (name != data.end() && !name->is_string() && !name->is_null())
                return onFailure(ClientError(endpoint, 200, "DisplayName in the answer is not a text"));
            result.DisplayName = StringOr(data, "DisplayName").substr(0, kMaxDisplayNameBytes);
            onSuccess(result);
        },
        onFailure);
}

// Negative arguments are raised to 0, so a start position of -3 reads from the top. Upper limits
// are left to the service. The explicit type on the first max is needed because startPosition and
// the literal 0 have different types.
void PlayFabClient::GetLeaderboard(const std::string& statisticName, std::int64_t startPosition, int maxResults,
                                   Success<GetLeaderboardResult> onSuccess, Failure onFailure)
{
    if (!RequireSession("GetLeaderboard", onFailure)) return;
    ReadBoard("GetLeaderboard",
              Json{{"StatisticName", statisticName},
                   {"StartPosition", std::max<std::int64_t>(startPosition, 0)},
                   {"MaxResultsCount", std::max(maxResults, 0)}},
              std::move(onSuccess), std::move(onFailure));
}

void PlayFabClient::GetLeaderboardAroundPlayer(const std::string& statisticName, int maxResults,
                                               const std::optional<std::string>& playFabId,
                                               Success<GetLeaderboardResult> onSuccess, Failure onFailure)
{
    if (!RequireSession("GetLeaderboardAroundPlayer", onFailure)) return;
    Json body{{"StatisticName", statisticName}, {"MaxResultsCount", std::max(maxResults, 0)}};
    // An absent id and an empty one are treated alike: the key is left out, and the service
    // centres the page on the logged-in player.
    if (playFabId && !playFabId->empty()) body["PlayFabId"] = *playFabId;
    ReadBoard("GetLeaderboardAroundPlayer", body, std::move(onSuccess), std::move(onFailure));
}

// Shared end of both leaderboard calls, which differ only in endpoint and body. It does not check
// the session itself, so a new caller must call RequireSession first.
void PlayFabClient::ReadBoard(std::string_view call, const Json& body, Success<GetLeaderboardResult> onSuccess,
                              Failure onFailure)
{
    Send(
        call, body, true,
        [onSuccess = std::move(onSuccess), onFailure](const Json& data, const std::string& endpoint) {
            GetLeaderboardResult result;
            if (auto error = ReadLeaderboard(data, endpoint, result)) return onFailure(*error);
            onSuccess(result);
        },
        onFailure);
}

// With forceLink true, the service takes the id away from another account that holds it; otherwise
// that case comes back as an error.
void PlayFabClient::LinkCustomID(const std::string& customId, bool forceLink, Done onSuccess, Failure onFailure)
{
    SendForSession("LinkCustomID", Json{{"CustomId", customId}, {"ForceLink", forceLink}}, std::move(onSuccess),
                   std::move(onFailure));
}

void PlayFabClient::UnlinkCustomID(const std::optional<std::string>& customId, Done onSuccess, Failure onFailure)
{
    Json body = Json::object();
    // Only an absent id leaves the key out. An empty text is sent as it is, unlike the id in
    // GetLeaderboardAroundPlayer.
    if (customId) body["CustomId"] = *customId;
    SendForSession("UnlinkCustomID", body, std::move(onSuccess), std::move(onFailure));
}

// Sends an empty body, so no device id is named in the request; the iOS call does the same.
void PlayFabClient::UnlinkAndroidDeviceID(Done onSuccess, Failure onFailure)
{
    SendForSession("UnlinkAndroidDeviceID", Json::object(), std::move(onSuccess), std::move(onFailure));
}

void PlayFabClient::UnlinkIOSDeviceID(Done onSuccess, Failure onFailure)
{
    SendForSession("UnlinkIOSDeviceID", Json::object(), std::move(onSuccess), std::move(onFailure));
}

// For calls whose answer data is of no interest. ReadAnswer still applies, so a success answer
// without a data object is reported through onFailure.
void PlayFabClient::SendForSession(std::string_view call, const Json& body, Done onSuccess, Failure onFailure)
{
    if (!RequireSession(call, onFailure)) return;
    Send(
        call, body, true, [onSuccess = std::move(onSuccess)](const Json&, const std::string&) { onSuccess(); },
        std::move(onFailure));
}

// Reports a missing session by running onFailure at once, before the public call returns. Nothing
// is sent and inFlight_ does not change, so a caller that gets false must simply return.
bool PlayFabClient::RequireSession(std::string_view call, const Failure& onFailure) const
{
    if (HasSession()) return true;
    PlayFabError error;
    error.ApiEndpoint = "/Client/" + std::string(call);
    error.Error = "NotLoggedIn";
    error.ErrorMessage = "the call needs a login first";
    onFailure(error);
    return false;
}

// The single way out for every call. It runs exactly one of onData and onFailure per delivered
// answer, unless the client has been destroyed in the meantime.
void PlayFabClient::Send(std::string_view call, const Json& body, bool withTicket, DataHandler onData,
                         Failure onFailure)
{
    std::string endpoint = "/Client/" + std::string(call);
    Engine::HttpHeaders headers;
    if (withTicket) headers.push_back({"X-Authorization", sessionTicket_});
    // Counted before the request is handed over, so the number is right even if the answer is
    // delivered immediately.
    ++inFlight_;
    auto deliver = [this, alive = std::weak_ptr<int>(alive_), endpoint, onData = std::move(onData),
                    onFailure = std::move(onFailure)](const Engine::HttpResponse& response) {
        // Has to be the first step: alive_ goes away with the client, and after that neither
        // inFlight_ nor the callbacks' captured this may be used.
        if (alive.expired()) return;
        // Lowered before the callbacks run, so they no longer see this call as in flight and can
        // start another one.
        --inFlight_;
        Answer answer = ReadAnswer(endpoint, response);
        if (auto* error = std::get_if<PlayFabError>(&answer))
            onFailure(*error);
        else
            onData(std::get<Json>(answer), endpoint);
    };
    // When set, transport_ replaces the HTTP client and receives only the URL, the body and the
    // handler, not the headers or the timeout. It must run the handler once per request, or
    // inFlight_ no longer matches.
    if (transport_) {
        transport_(baseUrl_ + endpoint, Dump(body), std::move(deliver));
        return;
    }
    const Engine::HttpClient::RequestId id =
        http_.Post(baseUrl_ + endpoint, std::move(headers), Dump(body), timeoutSeconds_, std::move(deliver));
    if (id == 0) --inFlight_; // the HTTP client has shut down; it logged why and no callback will run
}

} // namespace Code::Game
