#include "game/core/JsonRepair.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace Code::Game {

namespace {

// The JSON spelling of kUnreadableMarker, quotes included. The control character has to be escaped
// because JSON forbids it raw; once parsed, the value must equal the marker exactly, since
// PlayerData compares the two.
constexpr std::string_view kMarkerJson = "\"\\u001f unreadable value \\u001f\"";

bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// The caller has already checked the digits, so the result of the conversion is not tested.
std::uint32_t HexValue(std::string_view four)
{
    std::uint32_t value = 0;
    std::from_chars(four.data(), four.data() + four.size(), value, 16);
    return value;
}

// Length of the well-formed UTF-8 sequence at `at`, or 0 when it is broken (overlong forms,
// surrogates and code points past U+10FFFF included).
std::size_t Utf8Length(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    std::uint32_t minimum = 0;
    std::uint32_t code = 0;
    // The leads C0 and C1 are left out because they could only start overlong forms; a
    // continuation byte in the lead's place ends in the last branch.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, minimum = 0x80, code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, minimum = 0x800, code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, minimum = 0x10000, code = lead & 0x07u;
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0u) != 0x80u) return 0;
        // Each further byte adds six bits: E2 82 AC starts with 2, becomes 130 and then 8364,
        // which is U+20AC.
        code = (code << 6) | (byte(at + i) & 0x3Fu);
    }
    // The minimum catches overlong forms: E0 80 80 has the right shape but yields 0, below 0x800.
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

class Repairer {
public:
    explicit Repairer(std::string_view text) : text_(text) { out_.reserve(text.size()); }

    std::optional<JsonRepair::Result> Run()
    {
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (c == '"') {
                String();
            } else if (c == '-' || std::isdigit(static_cast<unsigned char>(c))) {
                Number();
            } else if (std::isalpha(static_cast<unsigned char>(c))) {
                Word(at_);
            } else {
                if (c == '[' || c == '{') {
                    // Brackets inside texts do not count, as String takes a text whole. The 65th
                    // open level gives up; a stray closing bracket leaves the depth at zero.
                    if (++depth_ > JsonRepair::kMaxDepth) return std::nullopt;
                } else if ((c == ']' || c == '}') && depth_ > 0) {
                    --depth_;
                }
                out_ += c;
                ++at_;
            }
        }
        return JsonRepair::Result{std::move(out_), replaced_};
    }

private:
    void Replace(std::size_t end)
    {
        out_ += kMarkerJson;
        ++replaced_;
        at_ = end;
    }

    // A text from its opening quote; copied when well formed, else replaced whole.
    void String()
    {
        // Keys come through here too. A broken key turns into the marker, so its field is not
        // found by name and keeps its default.
        const std::size_t begin = at_;
        std::size_t i = begin + 1;
        bool broken = false;
        while (i < text_.size() && text_[i] != '"') {
            const auto c = static_cast<unsigned char>(text_[i]);
            if (c == '\\') {
                // Stepping over the whole escape keeps an escaped quote from ending the text.
                const std::size_t length = EscapeLength(i, broken);
                i += length;
            } else if (c < 0x20) {
                // The scan goes on after a broken byte, because the replacement has to reach the
                // closing quote.
                broken = true;
                ++i;
            } else if (c < 0x80) {
                ++i;
            } else if (const std::size_t length = Utf8Length(text_, i)) {
                i += length;
            } else {
                broken = true;
                ++i;
            }
        }
        if (i >= text_.size()) { // unterminated: left for the parser to refuse
            out_.append(text_.substr(begin));
            at_ = text_.size();
            return;
        }
        if (broken)
            Replace(i + 1);
        else {
            out_.append(text_.substr(begin, i + 1 - begin));
            at_ = i + 1;
        }
    }

    // Length of the escape at `i` (the backslash); marks `broken` when the parser would refuse it.
    std::size_t EscapeLength(std::size_t i, bool& broken) const
    {
        if (i + 1 >= text_.size()) return 1;
        const char kind = text_[i + 1];
        if (kind != 'u') {
            if (std::string_view("\"\\/bfnrt").find(kind) == std::string_view::npos) broken = true;
            return 2;
        }
        const auto unit = [&](std::size_t at) -> std::optional<std::uint32_t> {
            if (at + 6 > text_.size() || text_[at] != '\\' || text_[at + 1] != 'u') return std::nullopt;
            for (std::size_t k = at + 2; k < at + 6; ++k)
                if (!IsHex(text_[k])) return std::nullopt;
            return HexValue(text_.substr(at + 2, 4));
        };
        const auto first = unit(i);
        if (!first) {
            broken = true;
            return 2;
        }
        if (*first >= 0xDC00 && *first <= 0xDFFF) broken = true;
        if (*first >= 0xD800 && *first <= 0xDBFF) {
            const auto second = unit(i + 6);
            if (!second || *second < 0xDC00 || *second > 0xDFFF) {
                broken = true;
                return 6;
            }
            return 12;
        }
        return 6;
    }

    void Number()
    {
        const std::size_t begin = at_;
        if (text_[begin] == '-' && begin + 1 < text_.size() &&
            std::isalpha(static_cast<unsigned char>(text_[begin + 1]))) {
            Word(begin + 1);
            return;
        }
        std::size_t end = begin + 1;
        while (end < text_.size() && std::string_view("0123456789+-.eE").find(text_[end]) != std::string_view::npos)
            ++end;
        const std::string token(text_.substr(begin, end - begin));
        char* parsedEnd = nullptr;
        const double value = std::strtod(token.c_str(), &parsedEnd);
        if (parsedEnd == token.c_str() + token.size() && !std::isfinite(value)) {
            Replace(end);
            return;
        }
        out_ += token;
        at_ = end;
    }

    // A bare word from `from` (an optional minus sign before it is part of the token).
    void Word(std::size_t from)
    {
        std::size_t end = from;
        while (end < text_.size() && std::isalnum(static_cast<unsigned char>(text_[end]))) ++end;
        const std::string_view word = text_.substr(from, end - from);
        const bool signedWord = from != at_;
        // A sign rules the literals out: "-true" is not JSON and falls through to the plain copy
        // below.
        if (!signedWord && (word == "true" || word == "false" || word == "null")) {
            out_.append(word);
            at_ = end;
            return;
        }
        std::string lower(word);
        for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        if (lower == "nan" || lower == "inf" || lower == "infinity") {
            Replace(end);
            return;
        }
        out_.append(text_.substr(at_, end - at_));
        at_ = end;
    }

    std::string_view text_;
    std::string out_;
    // Start of the first token not yet handled; everything before it is already in out_, copied or
    // replaced.
    std::size_t at_ = 0;
    int depth_ = 0;
    int replaced_ = 0;
};

} // namespace

std::optional<JsonRepair::Result> JsonRepair::Repair(std::string_view text) { return Repairer(text).Run(); }

} // namespace Code::Game
