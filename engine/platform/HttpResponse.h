#pragma once
// The outcome of one HTTP request, handed to its callback on the main thread.
#include <optional>
#include <string>

namespace Engine {

enum class HttpFailure {
    None,           // an answer arrived (any status code)
    Timeout,        // no complete answer within the request's time-out
    TooLarge,       // the answer's body was larger than the client's cap
    Connection,     // no connection (refused, unknown host, dropped)
    Tls,            // the secure connection failed (certificate or host name not trusted)
    InvalidRequest, // the request itself was unusable (bad URL or header)
    Other,
};

struct HttpResponse {
    long statusCode = 0; // 0 when no answer arrived
    std::string body;
    HttpFailure failure = HttpFailure::None;
    std::string error; // readable reason when failure != None
    // Seconds the server asked us to wait (Retry-After header, seconds or a date), if it said so.
    std::optional<int> retryAfterSeconds;

    bool Answered() const { return failure == HttpFailure::None; }
    bool Succeeded() const { return Answered() && statusCode >= 200 && statusCode < 300; }
};

} // namespace Engine
