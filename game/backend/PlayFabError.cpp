/*
 * Builds the one-line log text for a failed backend call from the fields of its error object.
 * Names, messages and field details pass through a helper that caps their length and replaces
 * control characters, so a huge or multi-line answer cannot flood the log or split its line. Parts
 * that are empty or zero are left out.
 */
#include "game/backend/PlayFabError.h"

#include <algorithm>

namespace Code::Game {

namespace {

constexpr std::size_t kMaxShownText = 200;
constexpr std::size_t kMaxShownFields = 8;
constexpr std::size_t kMaxShownReasons = 4;

// Answer text as it may go into one log line: no control characters, at most kMaxShownText bytes.
std::string Shown(const std::string& text)
{
    std::string shown = text.substr(0, kMaxShownText);
    std::replace_if(
        shown.begin(), shown.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }, '?');
    // The test looks at the uncut text: 200 bytes stay as they are, while 201 become 200 plus
    // three dots.
    if (text.size() > kMaxShownText) shown += "...";
    return shown;
}

std::string Details(const std::vector<std::pair<std::string, std::vector<std::string>>>& details)
{
    std::string text;
    const std::size_t fields = std::min(details.size(), kMaxShownFields);
    for (std::size_t f = 0; f < fields; ++f) {
        const auto& [field, reasons] = details[f];
        text += "; " + Shown(field) + ":";
        const std::size_t shown = std::min(reasons.size(), kMaxShownReasons);
        for (std::size_t r = 0; r < shown; ++r) text += (r == 0 ? " " : ", ") + Shown(reasons[r]);
        if (reasons.size() > shown) text += ", ...";
    }
    if (details.size() > fields) text += "; ...";
    return text;
}

} // namespace

std::string PlayFabError::GenerateErrorReport() const
{
    std::string report = ApiEndpoint + ": " + (Error.empty() ? std::string("UnknownError") : Shown(Error));
    // Code 1000 with status 400 gives " (1000, HTTP 400)"; a zero drops out with its comma, and
    // two zeros drop the parentheses.
    std::string where;
    if (ErrorCode != 0) where = std::to_string(ErrorCode);
    if (HttpCode != 0) where += (where.empty() ? "" : ", ") + std::string("HTTP ") + std::to_string(HttpCode);
    if (!where.empty()) report += " (" + where + ")";
    if (!ErrorMessage.empty()) report += ": " + Shown(ErrorMessage);
    report += Details(ErrorDetails);
    if (RetryAfterSeconds) report += "; retry after " + std::to_string(*RetryAfterSeconds) + " s";
    return report;
}

} // namespace Code::Game
