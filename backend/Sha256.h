#pragma once
// SHA-256 (through OpenSSL). Session tickets carry 256 random bits, so their plain digest is what the
// database keeps: a stolen database holds no usable ticket.
#include <string>
#include <string_view>

namespace Backend {

class Sha256 {
public:
    // Lower-case hexadecimal digest of `data`. Throws std::runtime_error if the digest fails.
    static std::string Hex(std::string_view data);
};

} // namespace Backend
