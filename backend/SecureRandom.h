#pragma once
// Unpredictable bytes from the operating system's generator (through OpenSSL), for session tickets
// and player ids. Throws std::runtime_error when the generator fails; never falls back to a weaker one.
#include <cstddef>
#include <string>
#include <vector>

namespace Backend {

class SecureRandom {
public:
    static std::vector<unsigned char> Bytes(std::size_t count);
    // `byteCount` random bytes as 2 * byteCount hexadecimal digits.
    static std::string Hex(std::size_t byteCount, bool upperCase);
};

} // namespace Backend
