/*
 * Writes bytes as hexadecimal text in either case and tests text for the upper-case form at an
 * exact length.
 */
#include "backend/HexText.h"

namespace Backend {

std::string HexText::Encode(const std::vector<unsigned char>& bytes, bool upperCase) {
    const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (unsigned char byte : bytes) {
        // The high four bits come first: 0x2F becomes "2F", or "2f" in lower case.
        text.push_back(digits[byte >> 4]);
        text.push_back(digits[byte & 0x0F]);
    }
    return text;
}

bool HexText::IsUpperHex(const std::string& text, std::size_t length) {
    if (text.size() != length) {
        return false;
    }
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) {
            return false;
        }
    }
    return true;
}

} // namespace Backend
