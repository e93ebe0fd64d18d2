/*
 * Makes, reads and prints transfer codes. Generate and Parse both end in the same stored form, 12
 * upper-case characters without dashes, so a code typed in any accepted way compares equal to the
 * generated one and gives the same login id.
 */
#include "game/backend/TransferCode.h"

#include <cstdint>
#include <vector>

#include "engine/crypto/Crypto.h"

namespace Code::Game {

namespace {

constexpr std::string_view kAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr std::size_t kGroup = 4;

// The value of one typed character, or -1 when it is no code character.
int ValueOf(char c)
{
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c == 'I' || c == 'L') c = '1';
    if (c == 'O') c = '0';
    // The value is the position in the alphabet, so 'A' gives 10 and 'Z' gives 31.
    const std::size_t at = kAlphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

} // namespace

TransferCode TransferCode::Generate()
{
    // 8 bytes, of which the low 60 bits are used: five bits a character.
    const std::vector<std::uint8_t> bytes = Engine::Crypto::RandomBytes(8);
    std::uint64_t bits = 0;
    for (const std::uint8_t byte : bytes) bits = (bits << 8) | byte;
    std::string characters(kCharacters, '0');
    for (std::size_t i = 0; i < kCharacters; ++i) {
        // The lowest five bits fill the last character first, so the text reads as a base-32
        // number with its highest digit in front.
        characters[kCharacters - 1 - i] = kAlphabet[bits & 31u];
        bits >>= 5;
    }
    return TransferCode(std::move(characters));
}

std::optional<TransferCode> TransferCode::Parse(std::string_view typed)
{
    std::string characters;
    for (const char c : typed) {
        if (c == '-' || c == ' ') continue;
        const int value = ValueOf(c);
        // A thirteenth code character refuses the whole text; it is not cut off.
        if (value < 0 || characters.size() == kCharacters) return std::nullopt;
        characters.push_back(kAlphabet[static_cast<std::size_t>(value)]);
    }
    if (characters.size() != kCharacters) return std::nullopt;
    return TransferCode(std::move(characters));
}

std::string TransferCode::Shown() const
{
    std::string shown;
    for (std::size_t i = 0; i < characters_.size(); ++i) {
        if (i > 0 && i % kGroup == 0) shown.push_back('-');
        shown.push_back(characters_[i]);
    }
    return shown;
}

} // namespace Code::Game
