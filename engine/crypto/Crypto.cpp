/*
 * Computes SHA-256 and HMAC-SHA-256 digests, random bytes and hexadecimal text, calling libcrypto
 * through pointers looked up at run time. The digests and the generator get those pointers from
 * OpenSsl(), which binds them on first use and afterwards hands back the same table. The methods
 * that return hex digests or random hex pass the raw bytes on to Hex, which, like IsHex, needs no
 * library.
 */
#include "engine/crypto/Crypto.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include "engine/core/SharedLibrary.h"

namespace Engine {
namespace {

// libcrypto is opened by the first digest or random bytes, not when the program starts: the game
// needs none before its first frame, and its relocations are the largest of any library the game
// would otherwise map at start.
struct OpenSslFunctions {
    // decltype takes each signature from OpenSSL's headers without referring to the symbol itself,
    // so the program needs no link to libcrypto.
    decltype(&::EVP_Digest) EVP_Digest = nullptr;
    decltype(&::EVP_sha256) EVP_sha256 = nullptr;
    decltype(&::HMAC) HMAC = nullptr;
    decltype(&::RAND_bytes) RAND_bytes = nullptr;

    bool BindFrom(SharedLibrary& library)
    {
        // Stops at the first symbol that is missing; the pointers after it stay null, and
        // OpenSsl() then throws instead of returning the table.
        return library.Bind(EVP_Digest, "EVP_Digest") && library.Bind(EVP_sha256, "EVP_sha256") &&
               library.Bind(HMAC, "HMAC") && library.Bind(RAND_bytes, "RAND_bytes");
    }
};

// The functions, bound once; throws std::runtime_error saying why when libcrypto cannot be opened,
// as any other failure of the digests or the generator does.
const OpenSslFunctions& OpenSsl()
{
    static SharedLibrary library("libcrypto.so.3");
    static OpenSslFunctions functions;
    // Static like the two above, so a failed binding is remembered: later calls throw again
    // without another attempt.
    static const bool bound = functions.BindFrom(library);
    if (!bound) throw std::runtime_error("OpenSSL: " + library.Error());
    return functions;
}

const char* DigitsOf(Crypto::HexCase letters)
{
    return letters == Crypto::HexCase::Upper ? "0123456789ABCDEF" : "0123456789abcdef";
}

const unsigned char* BytesOf(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

} // namespace

Crypto::Sha256Digest Crypto::Sha256(std::string_view bytes)
{
    Sha256Digest digest{};
    unsigned int length = 0;
    const OpenSslFunctions& ssl = OpenSsl();
    // EVP_Digest returns 1 on success and writes the digest's size to `length`, which must be the
    // 32 bytes the array holds.
    if (ssl.EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, ssl.EVP_sha256(), nullptr) != 1 ||
        length != Sha256Size)
        throw std::runtime_error("SHA-256 failed");
    return digest;
}

std::string Crypto::Sha256Hex(std::string_view bytes) { return Hex(Sha256(bytes)); }

Crypto::Sha256Digest Crypto::HmacSha256(std::string_view key, std::string_view message)
{
    // HMAC takes the key's length as an int, so a larger size must be refused before the cast
    // below narrows it.
    if (key.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw std::runtime_error("HMAC-SHA-256 failed: the key is too long");
    const OpenSslFunctions& ssl = OpenSsl();
    Sha256Digest digest{};
    unsigned int length = 0;
    // HMAC returns a pointer, null on failure, hence no comparison with 1 here.
    if (!ssl.HMAC(ssl.EVP_sha256(), key.data(), static_cast<int>(key.size()), BytesOf(message), message.size(),
                  digest.data(), &length) ||
        length != Sha256Size)
        throw std::runtime_error("HMAC-SHA-256 failed");
    return digest;
}

std::string Crypto::HmacSha256Hex(std::string_view key, std::string_view message)
{
    return Hex(HmacSha256(key, message));
}

std::vector<std::uint8_t> Crypto::RandomBytes(std::size_t count)
{
    std::vector<std::uint8_t> bytes(count);
    if (count > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
        OpenSsl().RAND_bytes(bytes.data(), static_cast<int>(count)) != 1)
        throw std::runtime_error("the random number generator failed");
    return bytes;
}

std::string Crypto::RandomHex(std::size_t byteCount, HexCase letters) { return Hex(RandomBytes(byteCount), letters); }

std::string Crypto::Hex(std::span<const std::uint8_t> bytes, HexCase letters)
{
    const char* digits = DigitsOf(letters);
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const std::uint8_t byte : bytes) {
        // The high four bits come first: 0xAF gives digits[10] and digits[15], "af" in lower case.
        text.push_back(digits[byte >> 4]);
        text.push_back(digits[byte & 0x0f]);
    }
    return text;
}

bool Crypto::IsHex(std::string_view text, std::size_t length, HexCase letters)
{
    // Holds one case only, so "AB" fails as Lower. Empty text passes when `length` is 0.
    const std::string_view digits = DigitsOf(letters);
    return text.size() == length &&
           std::all_of(text.begin(), text.end(), [&](char c) { return digits.find(c) != std::string_view::npos; });
}

} // namespace Engine
