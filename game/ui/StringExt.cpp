/*
 * Cuts text to a byte limit.
 */
#include "game/ui/StringExt.h"

#include <algorithm>

namespace Code::Game::UI {

std::string StringExt::Truncate(const std::string& value, int maxLength)
{
    // Clamped before the cast: -1 would become a huge size and cut nothing.
    const std::size_t limit = static_cast<std::size_t>(std::max(maxLength, 0));
    if (value.empty() || limit >= value.size()) return value;
    return value.substr(0, limit);
}

} // namespace Code::Game::UI
