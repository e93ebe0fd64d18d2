/*
 * Draws numbers from one seeded engine, so results depend on the seed and the order of calls.
 */
#include "engine/core/Random.h"

#include <utility>

namespace Engine {

int Random::Range(int min, int max)
{
    if (min == max) return min;
    if (min > max) std::swap(min, max);
    // The distribution includes both ends: Range(0, 3) draws from 0 to 2.
    std::uniform_int_distribution<int> d(min, max - 1);
    return d(engine_);
}

float Random::Range(float min, float max)
{
    if (min > max) std::swap(min, max);
    std::uniform_real_distribution<float> d(min, max);
    return d(engine_);
}

float Random::Value() { return Range(0.0f, 1.0f); }

} // namespace Engine
