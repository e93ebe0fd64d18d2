#pragma once
// What one call answers: HTTP status, JSON envelope, and for a throttled call the Retry-After seconds.
#include <nlohmann/json.hpp>

namespace Backend {

struct ApiReply {
    int httpStatus = 200;
    nlohmann::ordered_json body;
    int retryAfterSeconds = 0;
};

} // namespace Backend
