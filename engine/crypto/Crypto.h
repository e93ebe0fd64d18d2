#pragma once
// The game's and the service's one way to SHA-256, HMAC-SHA-256, unpredictable random bytes and
// hexadecimal text, all through OpenSSL. Digests derive identifiers that never reveal what they
// were made from (the device id is a keyed digest of the machine id; the service keeps only the
// digest of a session ticket); random bytes come from the operating system's generator and never
// from a weaker one. The digests and the generator throw std::runtime_error
// when OpenSSL fails (out of memory, no entropy, its library missing); hex text never fails.
// OpenSSL's library is opened by the first digest or random bytes, not when the program starts.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Crypto {
public:
    static constexpr std::size_t Sha256Size = 32;
    using Sha256Digest = std::array<std::uint8_t, Sha256Size>;
    enum class HexCase { Lower, Upper };

    static Sha256Digest Sha256(std::string_view bytes);
    static std::string Sha256Hex(std::string_view bytes);
    // A key longer than SHA-256's 64-byte block is hashed first, as HMAC prescribes.
    static Sha256Digest HmacSha256(std::string_view key, std::string_view message);
    static std::string HmacSha256Hex(std::string_view key, std::string_view message);

    static std::vector<std::uint8_t> RandomBytes(std::size_t count);
    // `byteCount` random bytes as 2 * byteCount hexadecimal digits.
    static std::string RandomHex(std::size_t byteCount, HexCase letters = HexCase::Lower);

    // Two digits per byte, most significant first.
    static std::string Hex(std::span<const std::uint8_t> bytes, HexCase letters = HexCase::Lower);
    // True when `text` is exactly `length` digits 0-9 and letters of the given case.
    static bool IsHex(std::string_view text, std::size_t length, HexCase letters);
};

} // namespace Engine
