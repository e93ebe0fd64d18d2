/*
 * Sorts the levels once, on construction, so that At can stop at the first one beyond the
 * distance.
 */
#include "engine/render/DetailLevels.h"

#include <algorithm>

namespace Engine {

DetailLevels::DetailLevels(std::vector<DetailLevel> levels) : levels_(std::move(levels))
{
    std::stable_sort(levels_.begin(), levels_.end(),
                     [](const DetailLevel& a, const DetailLevel& b) { return a.from < b.from; });
}

const DetailLevel* DetailLevels::At(float distance) const
{
    const DetailLevel* chosen = nullptr;
    for (const DetailLevel& level : levels_) {
        // With levels from 10 and 50, a distance of 9 gives nullptr and 50 gives the second.
        if (distance < level.from) break;
        chosen = &level;
    }
    return chosen;
}

} // namespace Engine
