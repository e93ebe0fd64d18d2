/*
 * Checks a requested display name and stores it for the calling account. Update reads the field
 * under a byte limit, has CountCharacters validate and count it, then applies the length and space
 * rules; each refusal is thrown before the store is touched. Characters are Unicode code points,
 * so an accent sent as a separate combining mark counts as one more.
 */
#include "backend/DisplayNameCalls.h"

#include "backend/ApiError.h"
#include "backend/BackendStore.h"
#include "backend/RequestReader.h"

namespace Backend {

namespace {

// 25 characters of at most 4 bytes each.
constexpr std::size_t kMaxNameBytes = DisplayNameCalls::kMaxCharacters * 4;

// The length of the UTF-8 sequence a lead byte opens, 0 for a byte that cannot lead one.
std::size_t SequenceLength(unsigned char lead)
{
    if (lead < 0x80) return 1;
    // 0xc0 and 0xc1 are left out because they could only start overlong forms, and bytes above
    // 0xf4 would pass U+10FFFF.
    if (lead >= 0xc2 && lead <= 0xdf) return 2;
    if (lead >= 0xe0 && lead <= 0xef) return 3;
    if (lead >= 0xf0 && lead <= 0xf4) return 4;
    return 0;
}

char32_t Decode(const std::string& text, std::size_t at, std::size_t length)
{
    // The mask strips the length bits from the lead byte. For E2 82 AC, 0x7f >> 3 is 0x0f, giving
    // 2; the next bytes make it 0x82 and then 0x20AC.
    char32_t code =
        length == 1 ? static_cast<unsigned char>(text[at]) : static_cast<unsigned char>(text[at]) & (0x7fu >> length);
    for (std::size_t i = 1; i < length; ++i) {
        code = (code << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3fu);
    }
    return code;
}

bool IsControl(char32_t code)
{
    return code < 0x20 || (code >= 0x7f && code < 0xa0) || code == 0x2028 || code == 0x2029;
}

} // namespace

DisplayNameCalls::DisplayNameCalls(BackendStore& store) : store_(store) {}

std::optional<std::size_t> DisplayNameCalls::CountCharacters(const std::string& text)
{
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size(); ++characters) {
        const std::size_t length = SequenceLength(static_cast<unsigned char>(text[at]));
        if (length == 0 || at + length > text.size()) return std::nullopt;
        for (std::size_t i = 1; i < length; ++i) {
            if ((static_cast<unsigned char>(text[at + i]) & 0xc0u) != 0x80u) return std::nullopt;
        }
        const char32_t code = Decode(text, at, length);
        // Two-byte overlong forms never get this far, as SequenceLength refuses their lead bytes.
        const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
        if (overlong || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff) || IsControl(code)) return std::nullopt;
        at += length;
    }
    return characters;
}

nlohmann::ordered_json DisplayNameCalls::Update(const RequestReader& request, const Session& caller) const
{
    const std::string name = request.RequiredString("DisplayName", kMaxNameBytes);
    const std::optional<std::size_t> characters = CountCharacters(name);
    if (!characters) {
        throw ApiError::InvalidParams("DisplayName", "must be valid UTF-8 without control characters");
    }
    if (*characters < kMinCharacters || *characters > kMaxCharacters) {
        throw ApiError::InvalidParams("DisplayName", "must be " + std::to_string(kMinCharacters) + " to " +
                                                         std::to_string(kMaxCharacters) + " characters long");
    }
    // The minimum length was checked above, so front and back have a character to read.
    if (name.front() == ' ' || name.back() == ' ') {
        throw ApiError::InvalidParams("DisplayName", "must not begin or end with a space");
    }
    store_.SetDisplayName(caller.playFabId, name);
    return {{"DisplayName", name}};
}

} // namespace Backend
