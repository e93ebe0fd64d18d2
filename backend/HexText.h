#pragma once
// Bytes written as hexadecimal digits, two per byte, most significant first.
#include <string>
#include <vector>

namespace Backend {

class HexText {
public:
    static std::string Encode(const std::vector<unsigned char>& bytes, bool upperCase);
    // True when `text` is exactly `length` digits 0-9 A-F (upper case only).
    static bool IsUpperHex(const std::string& text, std::size_t length);
};

} // namespace Backend
