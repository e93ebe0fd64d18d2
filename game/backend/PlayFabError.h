#pragma once
// Why one backend call failed: the service's own error (name, code, message, per-field details), or
// a transport failure (no answer, time-out, an answer too large or not in the protocol's form).
// GenerateErrorReport() is the one readable line the game logs; it never holds a header or ticket.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Code::Game {

class PlayFabError {
public:
    // The call that failed, as "/Client/LoginWithCustomID".
    std::string ApiEndpoint;
    // HTTP status of the answer; 0 when none arrived.
    long HttpCode = 0;
    // The service's error name ("InvalidParams", "NotAuthenticated"...) or, when the service gave
    // none, the client's: "ConnectionError", "Timeout", "ResponseTooLarge", "InvalidResponse".
    std::string Error;
    std::int64_t ErrorCode = 0;
    std::string ErrorMessage;
    // Field name -> reasons, in the order the answer gave them.
    std::vector<std::pair<std::string, std::vector<std::string>>> ErrorDetails;
    std::optional<int> RetryAfterSeconds;

    // "/Client/UpdateUserData: InvalidParams (1000, HTTP 400): Invalid input parameters; Data: too
    // long". Texts from the answer are cut to a readable length and stripped of control characters.
    std::string GenerateErrorReport() const;
};

} // namespace Code::Game
