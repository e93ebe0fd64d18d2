#pragma once
// A failed call as the client sees it: the HTTP status, the error name and code, a readable message
// and, for bad input, the fields at fault. Handlers throw it; the service turns it into the error
// envelope.
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Backend {

class ApiError : public std::runtime_error {
public:
    using Details = std::map<std::string, std::vector<std::string>>;

    ApiError(int httpStatus, std::string error, int errorCode, std::string message, Details details = {});

    static ApiError InvalidParams(const std::string& field, const std::string& reason);
    static ApiError AccountNotFound(const std::string& message);
    static ApiError InvalidTitleId(const std::string& message);
    static ApiError InvalidRequest(const std::string& message, int httpStatus = 400);
    static ApiError NotAuthenticated(const std::string& message);
    static ApiError PayloadTooLarge(std::size_t limitBytes);
    static ApiError ServiceUnavailable(const std::string& message);
    static ApiError RateLimited(int retryAfterSeconds);
    // Too many logins of one identifier or from one address.
    static ApiError LoginsLimited(int retryAfterSeconds);
    // Account links: the account holds another id of the kind; the id is another account's; the
    // account holds no (such) id.
    static ApiError AccountAlreadyLinked(const std::string& message);
    static ApiError LinkedAccountAlreadyClaimed(const std::string& message);
    static ApiError AccountNotLinked(const std::string& message);

    int HttpStatus() const { return httpStatus_; }
    const std::string& Error() const { return error_; }
    int ErrorCode() const { return errorCode_; }
    const Details& ErrorDetails() const { return details_; }
    // Seconds a throttled client waits; 0 when the call is not throttled.
    int RetryAfterSeconds() const { return retryAfterSeconds_; }

    nlohmann::ordered_json Envelope() const;

    // The "status" word the envelope pairs with an HTTP status.
    static std::string StatusText(int httpStatus);

private:
    int httpStatus_;
    std::string error_;
    int errorCode_;
    Details details_;
    int retryAfterSeconds_ = 0;
};

} // namespace Backend
