#pragma once
// String helpers of the UI.
#include <string>

namespace Code::Game::UI {

class StringExt {
public:
    // `value` unchanged when it is empty or at most `maxLength` characters long, else its first
    // `maxLength` characters. Nothing is appended and nothing is rounded ("123456", 5 -> "12345").
    // Characters are bytes: the texts it cuts are digits. A negative limit counts as 0.
    static std::string Truncate(const std::string& value, int maxLength);
};

} // namespace Code::Game::UI
