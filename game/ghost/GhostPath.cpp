/*
 * Converts a ghost path to and from JSON text and answers where the path is at a given time.
 * Encode rounds each coordinate to a whole number of steps, stores the differences between
 * neighbouring samples as variable-length integers and wraps the bytes in base64. Decode undoes
 * this in reverse order and checks size, types, counts and ranges on the way, since the text comes
 * from outside. Any change to the byte layout has to be made in both directions.
 */
#include "game/ghost/GhostPath.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace Code::Game::Ghost {

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::size_t kMaxTextBytes = 64 * 1024;
// Encode clamps to this bound and Decode refuses what lies beyond it, so the two must share it.
constexpr double kLargestCoordinate = 1.0e7; // units; far beyond any kick

// Three bytes become four characters, and a short last group is filled with '='. The single byte
// 0x4D gives "TQ==".
std::string Base64(const std::vector<std::uint8_t>& bytes)
{
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::uint32_t a = bytes[i];
        const std::uint32_t b = i + 1 < bytes.size() ? bytes[i + 1] : 0u;
        const std::uint32_t c = i + 2 < bytes.size() ? bytes[i + 2] : 0u;
        const std::uint32_t triple = (a << 16) | (b << 8) | c;
        out.push_back(kAlphabet[(triple >> 18) & 63]);
        out.push_back(kAlphabet[(triple >> 12) & 63]);
        out.push_back(i + 1 < bytes.size() ? kAlphabet[(triple >> 6) & 63] : '=');
        out.push_back(i + 2 < bytes.size() ? kAlphabet[triple & 63] : '=');
    }
    return out;
}

std::optional<std::vector<std::uint8_t>> FromBase64(std::string_view text)
{
    if (text.size() % 4 != 0) return std::nullopt;
    std::array<int, 256> value{};
    value.fill(-1);
    for (std::size_t i = 0; i < kAlphabet.size(); ++i)
        value[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int>(i);
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        std::uint32_t triple = 0;
        int padding = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const char ch = text[i + k];
            // Padding is accepted only in the last two places of the final group. Elsewhere '='
            // has no value in the table and is refused, as is a letter after padding. The shift by
            // six keeps the real bits in place.
            if (ch == '=' && k >= 2 && i + 4 == text.size()) {
                ++padding;
                triple <<= 6;
                continue;
            }
            const int v = value[static_cast<unsigned char>(ch)];
            if (v < 0 || padding > 0) return std::nullopt;
            triple = (triple << 6) | static_cast<std::uint32_t>(v);
        }
        out.push_back(static_cast<std::uint8_t>(triple >> 16));
        if (padding < 2) out.push_back(static_cast<std::uint8_t>(triple >> 8));
        if (padding < 1) out.push_back(static_cast<std::uint8_t>(triple));
    }
    return out;
}

// Zigzag folds the sign into the lowest bit, so small values of either sign stay short: -1 becomes
// 1, and 1 becomes 2. Seven bits go out per byte, lowest first, with the top bit meaning that more
// follow. 150 becomes 300 and is written as AC 02.
void PutVarint(std::vector<std::uint8_t>& out, std::int64_t value)
{
    auto zigzag = static_cast<std::uint64_t>((value << 1) ^ (value >> 63));
    while (zigzag >= 0x80) {
        out.push_back(static_cast<std::uint8_t>(zigzag | 0x80));
        zigzag >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(zigzag));
}

// Reads one number and moves `at` past it. False when the bytes run out or the tenth byte still
// asks for more; `value` is then left untouched. AC 02 gives 300, and undoing the zigzag gives
// 150.
bool GetVarint(const std::vector<std::uint8_t>& in, std::size_t& at, std::int64_t& value)
{
    std::uint64_t zigzag = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        if (at >= in.size()) return false;
        const std::uint8_t byte = in[at++];
        zigzag |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
        if ((byte & 0x80) == 0) {
            value = static_cast<std::int64_t>(zigzag >> 1) ^ -static_cast<std::int64_t>(zigzag & 1);
            return true;
        }
    }
    return false;
}

std::int64_t Quantise(float v)
{
    // NaN and infinities become 0, because llround has no defined result for them.
    const double clamped =
        std::clamp(static_cast<double>(std::isfinite(v) ? v : 0.0f), -kLargestCoordinate, kLargestCoordinate);
    // kUnitsPerStep multiplies here and divides in Decode, so it acts as the number of steps in
    // one unit.
    return std::llround(clamped * GhostPath::kUnitsPerStep);
}

// Sixteen digits with leading zeros, so 255 ends in "00ff". As text the full 64 bits survive JSON
// readers that keep numbers as doubles.
std::string Hex(std::uint64_t v)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out(16, '0');
    for (int i = 15; i >= 0; --i, v >>= 4) out[static_cast<std::size_t>(i)] = kDigits[v & 15];
    return out;
}

std::optional<std::uint64_t> FromHex(const std::string& text)
{
    // More than 16 digits would push the top bits out of the 64-bit value. Capital letters are
    // refused, as Hex writes none.
    if (text.empty() || text.size() > 16) return std::nullopt;
    std::uint64_t v = 0;
    for (char ch : text) {
        int d = -1;
        if (ch >= '0' && ch <= '9') d = ch - '0';
        if (ch >= 'a' && ch <= 'f') d = ch - 'a' + 10;
        if (d < 0) return std::nullopt;
        v = (v << 4) | static_cast<std::uint64_t>(d);
    }
    return v;
}

} // namespace

double GhostPath::Duration() const
{
    // The samples mark the ends of the intervals: 51 samples span 50 of them, and one sample spans
    // none.
    return samples.size() < 2 ? 0.0 : static_cast<double>(samples.size() - 1) * kSampleSeconds;
}

glm::vec3 GhostPath::At(double seconds) const
{
    if (samples.empty()) return glm::vec3(0.0f);
    // The negated test catches NaN as well as zero and negative times.
    if (!(seconds > 0.0)) return samples.front();
    const double index = seconds / kSampleSeconds;
    const auto before = static_cast<std::size_t>(index);
    // Past the last interval the path rests at its end. This also covers a single sample, which
    // has no next one to blend with.
    if (before + 1 >= samples.size()) return samples.back();
    const auto t = static_cast<float>(index - static_cast<double>(before));
    // At index 2.25 this is a quarter of the way from sample 2 to sample 3.
    return samples[before] + (samples[before + 1] - samples[before]) * t;
}

std::string GhostPath::Encode() const
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(samples.size() * 6);
    std::int64_t last[3] = {0, 0, 0};
    for (const glm::vec3& p : samples)
        for (int axis = 0; axis < 3; ++axis) {
            const std::int64_t q = Quantise(p[axis]);
            // Differences are taken between rounded values, so rounding errors do not add up along
            // the path. Steps 100, 103, 101 are stored as 100, 3, -2.
            PutVarint(bytes, q - last[axis]);
            last[axis] = q;
        }
    nlohmann::ordered_json out;
    out["v"] = kVersion;
    out["field"] = Hex(field);
    // A NaN or infinity would be written as null, which Decode refuses as mistyped.
    out["distance"] = std::isfinite(distance) ? distance : 0.0f;
    if (!date.empty()) out["date"] = date;
    out["samples"] = samples.size();
    out["path"] = Base64(bytes);
    return out.dump();
}

// `problem` is written on failure only, and every failing return sets it; GhostKeeper::Accept
// depends on both.
std::optional<GhostPath> GhostPath::Decode(std::string_view text, std::string& problem)
{
    if (text.size() > kMaxTextBytes) {
        problem = "it is too large (" + std::to_string(text.size()) + " bytes)";
        return std::nullopt;
    }
    // With exceptions switched off, broken text yields a discarded value, which fails the object
    // test below.
    const nlohmann::json in = nlohmann::json::parse(text, nullptr, false);
    if (!in.is_object()) {
        problem = "it is not a JSON object";
        return std::nullopt;
    }
    if (!in.contains("v") || !in["v"].is_number_integer() || in["v"].get<int>() != kVersion) {
        problem = "it is of another version";
        return std::nullopt;
    }
    const auto stringField = [&](const char* name) -> std::optional<std::string> {
        if (!in.contains(name) || !in[name].is_string()) return std::nullopt;
        return in[name].get<std::string>();
    };
    const std::optional<std::string> fieldText = stringField("field");
    const std::optional<std::uint64_t> field = fieldText ? FromHex(*fieldText) : std::nullopt;
    const std::optional<std::string> pathText = stringField("path");
    if (!field || !pathText || !in.contains("distance") || !in["distance"].is_number() || !in.contains("samples") ||
        !in["samples"].is_number_unsigned()) {
        problem = "a field is missing or mistyped";
        return std::nullopt;
    }
    const auto count = in["samples"].get<std::uint64_t>();
    // Checked before the reserve below, so a huge count in the text cannot ask for that much
    // memory.
    if (count > kMaxSamples) {
        problem = "it holds too many positions (" + std::to_string(count) + ")";
        return std::nullopt;
    }
    const std::optional<std::vector<std::uint8_t>> bytes = FromBase64(*pathText);
    if (!bytes) {
        problem = "its path is not base64";
        return std::nullopt;
    }
    GhostPath path;
    path.field = *field;
    path.distance = in["distance"].get<float>();
    // A missing date reads as empty, matching Encode, which leaves an empty one out.
    path.date = stringField("date").value_or("");
    path.samples.reserve(static_cast<std::size_t>(count));
    std::int64_t last[3] = {0, 0, 0};
    std::size_t at = 0;
    for (std::uint64_t i = 0; i < count; ++i) {
        glm::vec3 p(0.0f);
        for (int axis = 0; axis < 3; ++axis) {
            std::int64_t delta = 0;
            // The longest valid step runs from one edge of the range to the other, hence twice the
            // largest coordinate. Testing it before the addition keeps the running sum far from
            // overflow.
            if (!GetVarint(*bytes, at, delta) ||
                std::llabs(delta) > std::llround(2 * kLargestCoordinate * kUnitsPerStep)) {
                problem = "its path is damaged";
                return std::nullopt;
            }
            last[axis] += delta;
            if (std::llabs(last[axis]) > std::llround(kLargestCoordinate * kUnitsPerStep)) {
                problem = "its path leaves the field";
                return std::nullopt;
            }
            p[axis] = static_cast<float>(static_cast<double>(last[axis]) / kUnitsPerStep);
        }
        path.samples.push_back(p);
    }
    // The sample count and the bytes must agree exactly. A count of 0 with an empty path passes
    // here and is left to the caller.
    if (at != bytes->size()) {
        problem = "its path has bytes left over";
        return std::nullopt;
    }
    return path;
}

} // namespace Code::Game::Ghost
