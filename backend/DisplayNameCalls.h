#pragma once
// UpdateUserTitleDisplayName: the name the caller shows on the boards of its title. Only the
// caller's own account is written (the request names no player). A name is 3 to 25 characters of
// valid UTF-8 without control characters; leading and trailing spaces are not allowed. Names need
// not be unique. The answer is the name now held.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "backend/BackendRecords.h"

namespace Backend {

class BackendStore;
class RequestReader;

class DisplayNameCalls {
public:
    static constexpr std::size_t kMinCharacters = 3;
    static constexpr std::size_t kMaxCharacters = 25;

    explicit DisplayNameCalls(BackendStore& store);

    nlohmann::ordered_json Update(const RequestReader& request, const Session& caller) const;

    // The number of characters of `text`, or nothing when it is not valid UTF-8 or holds a control
    // character.
    static std::optional<std::size_t> CountCharacters(const std::string& text);

private:
    BackendStore& store_;
};

} // namespace Backend
