/*
 * Draws random bytes from OpenSSL and can spell them as hexadecimal text.
 */
#include "backend/SecureRandom.h"

#include <limits>
#include <stdexcept>

#include <openssl/rand.h>

#include "backend/HexText.h"

namespace Backend {

std::vector<unsigned char> SecureRandom::Bytes(std::size_t count) {
    std::vector<unsigned char> bytes(count);
    // RAND_bytes takes an int, so a larger count is refused before the cast could change it.
    if (count > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
        RAND_bytes(bytes.data(), static_cast<int>(count)) != 1) {
        throw std::runtime_error("the random number generator failed");
    }
    return bytes;
}

std::string SecureRandom::Hex(std::size_t byteCount, bool upperCase) {
    return HexText::Encode(Bytes(byteCount), upperCase);
}

} // namespace Backend
