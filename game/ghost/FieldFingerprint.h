#pragma once
// The fingerprint of a field: a 64-bit FNV-1a hash over the data that shapes a kick's path (the
// field and scene tuning as the scene assembly read it, and for a kick of the day the day's goals,
// dunes and loadout). Two builds whose fields differ carry different fingerprints, so a ghost is
// never replayed over a field it was not kicked on.
#include <cstdint>
#include <string_view>

namespace Code::Game::Ghost {

class FieldFingerprint {
public:
    static constexpr std::uint64_t kOffset = 14695981039346656037ull;
    static constexpr std::uint64_t kPrime = 1099511628211ull;

    static constexpr std::uint64_t Of(std::string_view text, std::uint64_t seed = kOffset)
    {
        std::uint64_t hash = seed;
        for (const char ch : text) {
            hash ^= static_cast<unsigned char>(ch);
            hash *= kPrime;
        }
        return hash;
    }
    // The field of `base` with something more laid on it (the day's field on the built one).
    static constexpr std::uint64_t Mix(std::uint64_t base, std::string_view more) { return Of(more, base ^ kPrime); }
};

} // namespace Code::Game::Ghost
