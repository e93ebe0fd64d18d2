#pragma once
// SHA-256 and HMAC-SHA-256 over byte strings. Used to derive identifiers that never reveal what they
// were made from (the device id is a keyed digest of the machine id).
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

class Sha256 {
public:
    static constexpr std::size_t DigestSize = 32;
    static constexpr std::size_t BlockSize = 64;
    using Digest = std::array<std::uint8_t, DigestSize>;

    Sha256();

    // Incremental use: any number of Update calls, then one Finish. Finish resets the state.
    void Update(std::string_view bytes);
    Digest Finish();

    static Digest Of(std::string_view bytes);
    static std::string HexOf(std::string_view bytes);
    static Digest Hmac(std::string_view key, std::string_view message);
    static std::string HexHmac(std::string_view key, std::string_view message);
    // Lower-case hexadecimal text of a digest.
    static std::string ToHex(const Digest& digest);

private:
    void Reset();
    void Compress(const std::uint8_t* block);

    std::array<std::uint32_t, 8> state_{};
    std::array<std::uint8_t, BlockSize> buffer_{};
    std::size_t buffered_ = 0;
    std::uint64_t totalBytes_ = 0;
};

} // namespace Engine
