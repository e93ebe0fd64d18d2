/*
 * Builds the display name for the boards from a typed name and a country, and splits such a name
 * again. Fit breaks the text into whole UTF-8 characters, so that trimming, cutting and padding
 * count characters and not bytes. Compose sets aside room for the tag before it calls Fit, and
 * Parse looks for the tag at the end.
 */
#include "game/board/BoardName.h"

#include <vector>

#include "game/board/CountryCodes.h"

namespace Code::Game::Board {

namespace {

constexpr std::string_view kNoName = "Player";

// The UTF-8 characters of `text`, each as its bytes; broken sequences and control characters are
// left out.
std::vector<std::string_view> Characters(std::string_view text)
{
    std::vector<std::string_view> characters;
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        // The first byte tells the length. Bytes from 0x80 to 0xc1 and above 0xf4 cannot start a
        // character and give 0, which leads to the skip below.
        const std::size_t length = lead < 0x80                      ? 1
                                   : (lead >= 0xc2 && lead <= 0xdf) ? 2
                                   : (lead >= 0xe0 && lead <= 0xef) ? 3
                                   : (lead >= 0xf0 && lead <= 0xf4) ? 4
                                                                    : 0;
        bool whole = length > 0 && at + length <= text.size();
        for (std::size_t i = 1; whole && i < length; ++i)
            whole = (static_cast<unsigned char>(text[at + i]) & 0xc0u) == 0x80u;
        if (!whole) {
            // Skips one byte, not the announced length, so a good character after a broken start
            // survives: of 0xe2 followed by 'A' only the 0xe2 is lost.
            ++at;
            continue;
        }
        const bool control = (length == 1 && (lead < 0x20 || lead == 0x7f)) ||
                             (length == 2 && lead == 0xc2 && static_cast<unsigned char>(text[at + 1]) < 0xa0);
        if (!control) characters.push_back(text.substr(at, length));
        at += length;
    }
    return characters;
}

void TrimSpaces(std::vector<std::string_view>& characters)
{
    while (!characters.empty() && characters.back() == " ") characters.pop_back();
    std::size_t first = 0;
    while (first < characters.size() && characters[first] == " ") ++first;
    characters.erase(characters.begin(), characters.begin() + static_cast<std::ptrdiff_t>(first));
}

} // namespace

std::string BoardName::Fit(std::string_view typed, std::size_t maxCharacters)
{
    std::vector<std::string_view> characters = Characters(typed);
    TrimSpaces(characters);
    if (characters.empty()) return std::string(kNoName.substr(0, maxCharacters));
    if (characters.size() > maxCharacters) {
        characters.resize(maxCharacters);
        TrimSpaces(characters); // a cut may end on a space
    }
    std::string name;
    for (std::string_view character : characters) name += character;
    for (std::size_t n = characters.size(); n < kMinCharacters; ++n) name += '_';
    return name;
}

std::string BoardName::Compose(std::string_view profileName, ECountry country)
{
    const std::string tag = " [" + std::string(CountryCodes::Text(country)) + "]";
    // The tag is plain ASCII, so its byte count is its character count: " [NL]" takes 5 and leaves
    // 20 for the name, " [DEN]" leaves 19.
    return Fit(profileName, kMaxCharacters - tag.size()) + tag;
}

BoardName BoardName::Parse(std::string_view displayName)
{
    BoardName parsed;
    const std::size_t open = displayName.rfind(" [");
    if (open != std::string_view::npos && displayName.size() > open + 3 && displayName.back() == ']') {
        // In "Ada [NL]" the tag opens at 3 and the size is 8, so the code is the 2 characters from
        // 5. Brackets that hold no known code stay part of the name.
        const std::string_view code = displayName.substr(open + 2, displayName.size() - open - 3);
        if (auto country = CountryCodes::FromText(code)) {
            parsed.Country = country;
            displayName = displayName.substr(0, open);
        }
    }
    parsed.Name = displayName.empty() ? std::string(kNoName) : std::string(displayName);
    return parsed;
}

} // namespace Code::Game::Board
