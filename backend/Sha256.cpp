/*
 * Hashes a byte string with OpenSSL and returns the digest as hexadecimal text.
 */
#include "backend/Sha256.h"

#include <stdexcept>
#include <vector>

#include <openssl/evp.h>

#include "backend/HexText.h"

namespace Backend {

std::string Sha256::Hex(std::string_view data) {
    std::vector<unsigned char> digest(EVP_MAX_MD_SIZE);
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1) {
        throw std::runtime_error("SHA-256 failed");
    }
    // The buffer was sized for OpenSSL's largest digest; SHA-256 fills 32 bytes, giving 64 digits.
    digest.resize(length);
    return HexText::Encode(digest, false);
}

} // namespace Backend
