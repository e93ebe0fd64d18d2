/*
 * Computes SHA-256 digests and HMAC keyed digests, either piece by piece or in one call. Input
 * goes through Update, which keeps an unfinished block in buffer_ and passes each full 64-byte
 * block to Compress, where it is mixed into state_. Finish sends the padding down the same path,
 * writes state_ out as bytes and resets the object, so it can take another message. The static
 * functions run this sequence on local objects, so calls to them share no state.
 */
#include "engine/platform/Sha256.h"

#include <algorithm>
#include <bit>

namespace Engine {
namespace {

constexpr std::array<std::uint32_t, 64> RoundConstants = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

constexpr std::array<std::uint32_t, 8> InitialState = {
    0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19,
};

// Builds the word byte by byte, so neither the host's byte order nor the alignment of p matters:
// bytes 01 02 03 04 give 0x01020304.
std::uint32_t LoadBigEndian(const std::uint8_t* p)
{
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

} // namespace

Sha256::Sha256() { Reset(); }

void Sha256::Reset()
{
    state_ = InitialState;
    buffered_ = 0;
    totalBytes_ = 0;
}

// Accepts pieces of any size; the digest depends only on the joined bytes. With 60 bytes buffered
// and 10 arriving, 4 complete the block, it is compressed, and the other 6 wait in buffer_.
void Sha256::Update(std::string_view bytes)
{
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    std::size_t size = bytes.size();
    totalBytes_ += size;
    if (buffered_ > 0) {
        const std::size_t take = std::min(size, BlockSize - buffered_);
        std::copy_n(data, take, buffer_.begin() + static_cast<std::ptrdiff_t>(buffered_));
        buffered_ += take;
        data += take;
        size -= take;
        // The input ran out before the block was full; going on would compress stale bytes and
        // lose the count.
        if (buffered_ < BlockSize) return;
        Compress(buffer_.data());
        buffered_ = 0;
    }
    for (; size >= BlockSize; data += BlockSize, size -= BlockSize) Compress(data);
    std::copy_n(data, size, buffer_.begin());
    buffered_ = size;
}

Sha256::Digest Sha256::Finish()
{
    // Padding: one 0x80 byte, zeros up to 56 mod 64, then the message length in bits, big-endian.
    const std::uint64_t bitLength = totalBytes_ * 8;
    // Room for at most 64 bytes of padding (when 56 are buffered) plus the 8 length bytes.
    std::array<std::uint8_t, BlockSize + 8> padding{};
    padding[0] = 0x80;
    // Leaves exactly 8 bytes of a block for the length. With 3 buffered, 53 + 8 fill one block;
    // with 60 buffered the length no longer fits, so 60 + 8 run on to the end of a second block.
    const std::size_t padBytes = (buffered_ < 56) ? 56 - buffered_ : 120 - buffered_;
    for (int i = 0; i < 8; ++i)
        padding[padBytes + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(bitLength >> (56 - 8 * i));
    // Ends on a block boundary, so everything is compressed and state_ is final when it is read
    // below.
    Update(std::string_view(reinterpret_cast<const char*>(padding.data()), padBytes + 8));

    Digest digest{};
    for (std::size_t i = 0; i < state_.size(); ++i)
        for (std::size_t b = 0; b < 4; ++b)
            digest[i * 4 + b] = static_cast<std::uint8_t>(state_[i] >> (24 - 8 * b));
    Reset();
    return digest;
}

void Sha256::Compress(const std::uint8_t* block)
{
    std::array<std::uint32_t, 64> w{};
    for (std::size_t i = 0; i < 16; ++i) w[i] = LoadBigEndian(block + 4 * i);
    for (std::size_t i = 16; i < 64; ++i) {
        const std::uint32_t s0 = std::rotr(w[i - 15], 7) ^ std::rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const std::uint32_t s1 = std::rotr(w[i - 2], 17) ^ std::rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }

    // Working copies: state_ must keep its old value until the rounds are done, because their
    // result is added to it.
    auto [a, b, c, d, e, f, g, h] = state_;
    for (std::size_t i = 0; i < 64; ++i) {
        const std::uint32_t s1 = std::rotr(e, 6) ^ std::rotr(e, 11) ^ std::rotr(e, 25);
        const std::uint32_t choose = (e & f) ^ (~e & g);
        const std::uint32_t t1 = h + s1 + choose + RoundConstants[i] + w[i];
        const std::uint32_t s0 = std::rotr(a, 2) ^ std::rotr(a, 13) ^ std::rotr(a, 22);
        const std::uint32_t majority = (a & b) ^ (a & c) ^ (b & c);
        const std::uint32_t t2 = s0 + majority;
        // The shift runs from h down to a, so that each variable is read before it is overwritten.
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    const std::array<std::uint32_t, 8> add = {a, b, c, d, e, f, g, h};
    for (std::size_t i = 0; i < 8; ++i) state_[i] += add[i];
}

Sha256::Digest Sha256::Of(std::string_view bytes)
{
    Sha256 hash;
    hash.Update(bytes);
    return hash.Finish();
}

std::string Sha256::HexOf(std::string_view bytes) { return ToHex(Of(bytes)); }

Sha256::Digest Sha256::Hmac(std::string_view key, std::string_view message)
{
    // Keys longer than a block are hashed first; shorter ones are zero-padded to a block.
    std::array<std::uint8_t, BlockSize> block{};
    // A 64-byte key is used as it is; a 65-byte key becomes its 32-byte digest followed by 32
    // zeros.
    if (key.size() > BlockSize) {
        const Digest keyDigest = Of(key);
        std::copy(keyDigest.begin(), keyDigest.end(), block.begin());
    } else {
        std::copy(key.begin(), key.end(), block.begin());
    }
    std::array<char, BlockSize> innerPad{};
    std::array<char, BlockSize> outerPad{};
    for (std::size_t i = 0; i < BlockSize; ++i) {
        innerPad[i] = static_cast<char>(block[i] ^ 0x36);
        outerPad[i] = static_cast<char>(block[i] ^ 0x5c);
    }
    Sha256 inner;
    inner.Update(std::string_view(innerPad.data(), innerPad.size()));
    inner.Update(message);
    const Digest innerDigest = inner.Finish();

    Sha256 outer;
    outer.Update(std::string_view(outerPad.data(), outerPad.size()));
    outer.Update(std::string_view(reinterpret_cast<const char*>(innerDigest.data()), innerDigest.size()));
    return outer.Finish();
}

std::string Sha256::HexHmac(std::string_view key, std::string_view message) { return ToHex(Hmac(key, message)); }

std::string Sha256::ToHex(const Digest& digest)
{
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(digest.size() * 2);
    for (const std::uint8_t byte : digest) {
        // High half first, and leading zeros stay: 0x0a gives "0a", so the text is always 64
        // characters.
        text.push_back(Digits[byte >> 4]);
        text.push_back(Digits[byte & 0x0f]);
    }
    return text;
}

} // namespace Engine
