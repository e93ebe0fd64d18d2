/*
 * Builds the failures a call can end in and renders them as the JSON body the client receives.
 * Each named factory fixes the error name and number, and in nearly all cases the HTTP status, so
 * throwing code supplies only the variable part. Envelope later reads those stored values back,
 * taking the message from the runtime_error base and the status word from StatusText.
 */
#include "backend/ApiError.h"

namespace Backend {

// The message lives only in the base class, where what() returns it. The retry delay is no
// parameter; it stays 0 unless a throttling factory sets it.
ApiError::ApiError(int httpStatus, std::string error, int errorCode, std::string message, Details details)
    : std::runtime_error(std::move(message)), httpStatus_(httpStatus), error_(std::move(error)), errorCode_(errorCode),
      details_(std::move(details))
{}

ApiError ApiError::InvalidParams(const std::string& field, const std::string& reason)
{
    return ApiError(400, "InvalidParams", 1000, "Invalid input parameters", Details{{field, {reason}}});
}

ApiError ApiError::AccountNotFound(const std::string& message)
{
    return ApiError(400, "AccountNotFound", 1001, message);
}

ApiError ApiError::InvalidTitleId(const std::string& message) { return ApiError(400, "InvalidTitleId", 1004, message); }

ApiError ApiError::InvalidRequest(const std::string& message, int httpStatus)
{
    return ApiError(httpStatus, "InvalidRequest", 1071, message);
}

ApiError ApiError::NotAuthenticated(const std::string& message)
{
    return ApiError(401, "NotAuthenticated", 1074, message);
}

// Shares its name and number with InvalidParams, so only the 413 status and the "Body" detail tell
// the two apart.
ApiError ApiError::PayloadTooLarge(std::size_t limitBytes)
{
    return ApiError(413, "InvalidParams", 1000, "Invalid input parameters",
                    Details{{"Body", {"is larger than " + std::to_string(limitBytes) + " bytes"}}});
}

ApiError ApiError::ServiceUnavailable(const std::string& message)
{
    return ApiError(503, "ServiceUnavailable", 1123, message);
}

ApiError ApiError::RateLimited(int retryAfterSeconds)
{
    ApiError error(429, "APIClientRequestRateLimitExceeded", 1199,
                   "Too many calls with this session ticket; retry after " + std::to_string(retryAfterSeconds) + " s");
    // Set after construction; a positive value is what makes Envelope add retryAfterSeconds.
    error.retryAfterSeconds_ = retryAfterSeconds;
    return error;
}

// Same status, name and number as RateLimited, so a client can tell them apart only by the
// message.
ApiError ApiError::LoginsLimited(int retryAfterSeconds)
{
    ApiError error(429, "APIClientRequestRateLimitExceeded", 1199,
                   "Too many logins; retry after " + std::to_string(retryAfterSeconds) + " s");
    error.retryAfterSeconds_ = retryAfterSeconds;
    return error;
}

ApiError ApiError::AccountAlreadyLinked(const std::string& message)
{
    return ApiError(400, "AccountAlreadyLinked", 1011, message);
}

ApiError ApiError::LinkedAccountAlreadyClaimed(const std::string& message)
{
    return ApiError(400, "LinkedAccountAlreadyClaimed", 1012, message);
}

ApiError ApiError::AccountNotLinked(const std::string& message)
{
    return ApiError(400, "AccountNotLinked", 1014, message);
}

nlohmann::ordered_json ApiError::Envelope() const
{
    // ordered_json keeps the fields in the order written here. The two optional fields below are
    // left out entirely when they have nothing to say, instead of being sent empty or as 0.
    nlohmann::ordered_json body = {{"code", httpStatus_},
                                   {"status", StatusText(httpStatus_)},
                                   {"error", error_},
                                   {"errorCode", errorCode_},
                                   {"errorMessage", what()}};
    if (!details_.empty()) {
        body["errorDetails"] = details_;
    }
    if (retryAfterSeconds_ > 0) {
        body["retryAfterSeconds"] = retryAfterSeconds_;
    }
    return body;
}

std::string ApiError::StatusText(int httpStatus)
{
    switch (httpStatus) {
    case 200: return "OK";
    case 400: return "BadRequest";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "NotFound";
    case 405: return "MethodNotAllowed";
    case 413: return "RequestEntityTooLarge";
    case 429: return "TooManyRequests";
    case 503: return "ServiceUnavailable";
    // Unlisted codes fall back by class: 408 reads "BadRequest", while 500 and 504 read
    // "InternalServerError".
    default: return httpStatus >= 500 ? "InternalServerError" : "BadRequest";
    }
}

} // namespace Backend
