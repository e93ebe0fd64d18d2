/*
 * Builds a Settings value in layers: the member defaults, then the top-level entries of a JSON
 * object, then the overrides in their order. Both sources reach Set as text, so one set of checks
 * serves the two. Set validates before it assigns, which means a rejected value leaves the field
 * as the earlier layer left it. Messages go through Report, which the quiet flag silences only
 * while Load runs.
 */
#include "engine/platform/Settings.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/Folders.h"

namespace Engine {
namespace {

constexpr double MinTimeoutSeconds = 0.5;
constexpr double MaxTimeoutSeconds = 120.0;
constexpr std::size_t MaxIdLength = 64;
constexpr std::size_t MaxUrlLength = 2048;
constexpr std::size_t MaxSettingsFileBytes = 64 * 1024;

// Read in both directions, by ParsePlatform and PlatformName. Names must be lower-case here,
// because ParsePlatform lowers its input before comparing.
constexpr std::array<std::pair<RunningPlatform, std::string_view>, 4> PlatformNames = {{
    {RunningPlatform::Desktop, "desktop"},
    {RunningPlatform::Android, "android"},
    {RunningPlatform::IOS, "ios"},
    {RunningPlatform::Editor, "editor"},
}};

// Identifiers end up in host names and request bodies: letters, digits and a few marks only.
bool IsIdentifier(std::string_view text, std::string_view extra)
{
    // all_of is true for empty text, so emptiness is refused separately. The cast is needed
    // because isalnum is undefined for negative char values, such as the bytes of accented
    // letters.
    return !text.empty() && text.size() <= MaxIdLength && std::all_of(text.begin(), text.end(), [extra](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || extra.find(c) != std::string_view::npos;
    });
}

bool IsBaseUrl(std::string_view text)
{
    if (text.size() > MaxUrlLength) return false;
    // The prefix test is case-sensitive: a scheme written in capitals is refused.
    if (!text.starts_with("http://") && !text.starts_with("https://")) return false;
    return std::none_of(text.begin(), text.end(), [](char c) {
        return std::isspace(static_cast<unsigned char>(c)) || std::iscntrl(static_cast<unsigned char>(c));
    });
}

std::optional<RunningPlatform> ParsePlatform(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    for (const auto& [platform, name] : PlatformNames)
        if (lower == name) return platform;
    return std::nullopt;
}

std::optional<double> ParseSeconds(std::string_view text)
{
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "10s" yields 10 with `end` at the
    // "s"; comparing `end` refuses such leftovers.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string Shown(std::string_view value)
{
    // Bounds what a bad value can add to the log: of 100 characters the first 80 are shown, then
    // "...". Control characters become '?' so that a value cannot break the log line.
    constexpr std::size_t MaxShown = 80;
    std::string text(value.substr(0, MaxShown));
    for (char& c : text)
        if (std::iscntrl(static_cast<unsigned char>(c))) c = '?';
    return "\"" + text + (value.size() > MaxShown ? "...\"" : "\"");
}

} // namespace

Settings Settings::Load(const std::filesystem::path& file, const Overrides& overrides, Reporting reporting)
{
    Settings settings;
    settings.quiet_ = reporting == Reporting::Quiet;
    settings.ApplyFile(file);
    for (const auto& [key, value] : overrides) settings.Set(key, value);
    // Quiet covers loading only; later Set calls on the returned object log as usual.
    settings.quiet_ = false;
    return settings;
}

void Settings::Report(LogLevel level, std::string_view message) const
{
    if (!quiet_) Log::Write(level, message);
}

void Settings::ApplyFile(const std::filesystem::path& file)
{
    // With an error code, exists returns false instead of throwing, so a path that cannot be
    // queried is treated like a missing file.
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        Report(LogLevel::Info, "Settings: no " + file.filename().string() + "; using the defaults");
        return;
    }
    const auto text = Folders::ReadFile(file, MaxSettingsFileBytes);
    // The false argument makes parse return a discarded value instead of throwing. A failed read
    // is given the same value, so both cases share the branch below.
    const nlohmann::json document =
        text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json(nlohmann::json::value_t::discarded);
    if (document.is_discarded() || !document.is_object()) {
        Report(LogLevel::Warning, "Settings: " + file.filename().string() + " is malformed; using the defaults");
        return;
    }
    for (const auto& [key, value] : document.items()) {
        if (value.is_string()) {
            Set(key, value.get<std::string>());
        } else if (value.is_number() && key == "http_timeout_seconds") {
            // Turned back into text to meet the same range check as an override: 2.5 becomes
            // "2.500000", which ParseSeconds reads as 2.5.
            Set(key, std::to_string(value.get<double>()));
        } else if (value.is_number_integer() && key == "msaa_samples") {
            // Only JSON integers get here; 4.0 is a floating-point number to the parser and ends
            // in the wrong-type branch.
            Set(key, std::to_string(value.get<long long>()));
        } else {
            Report(LogLevel::Warning, "Settings: \"" + key + "\" in " + file.filename().string() +
                                          " has the wrong type; keeping its default");
        }
    }
}

bool Settings::Set(std::string_view key, std::string_view value)
{
    auto rejected = [&] {
        Report(LogLevel::Warning, "Settings: " + Shown(value) + " is not a usable " + std::string(key) + "; keeping " +
                                      std::string(key) + " as it was");
        return false;
    };

    if (key == "title_id") {
        // IsIdentifier refuses empty text, so the empty value that clears the id has to be let
        // through first. No punctuation is allowed in this one.
        if (!value.empty() && !IsIdentifier(value, "")) return rejected();
        titleId_ = value;
    } else if (key == "backend_base_url") {
        if (!value.empty() && !IsBaseUrl(value)) return rejected();
        while (value.ends_with('/')) value.remove_suffix(1);
        // Trailing slashes are gone by now: a value ending in "/api//" is stored ending in "/api".
        // The length check ran earlier and counted them.
        backendBaseUrl_ = value;
    } else if (key == "ads_game_id") {
        if (!IsIdentifier(value, "-_.")) return rejected();
        adsGameId_ = value;
    } else if (key == "leaderboard_id") {
        if (!IsIdentifier(value, "-_.")) return rejected();
        leaderboardId_ = value;
    } else if (key == "platform") {
        const auto platform = ParsePlatform(value);
        if (!platform) return rejected();
        platform_ = *platform;
    } else if (key == "http_timeout_seconds") {
        const auto seconds = ParseSeconds(value);
        // from_chars accepts "inf" and "nan". NaN compares false with both limits and would pass
        // the range test without isfinite.
        if (!seconds || !std::isfinite(*seconds) || *seconds < MinTimeoutSeconds || *seconds > MaxTimeoutSeconds)
            return rejected();
        httpTimeoutSeconds_ = *seconds;
    } else if (key == "msaa_samples") {
        int samples = -1;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), samples);
        // Refuses trailing text such as "4x" and numbers too large for int. A plain "3" parses and
        // is refused by the next test.
        if (error != std::errc() || end != value.data() + value.size()) return rejected();
        if (samples != 0 && samples != 2 && samples != 4 && samples != 8 && samples != 16) return rejected();
        msaaSamples_ = samples;
    } else {
        Report(LogLevel::Warning, "Settings: unknown setting " + Shown(key) + " ignored");
        return false;
    }
    return true;
}

std::string_view Settings::PlatformName(RunningPlatform platform)
{
    for (const auto& [p, name] : PlatformNames)
        if (p == platform) return name;
    // Reached only for an enum value absent from the table; the answer matches the default of
    // platform_.
    return "desktop";
}

} // namespace Engine
