#pragma once
// Seeded random ranges with the usual game-engine semantics. One generator per scene, seeded from
// the command line's --seed, so a headless run is repeatable.
#include <cstdint>
#include <random>

namespace Engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) : engine_(seed) {}
    void Seed(std::uint64_t seed) { engine_.seed(seed); }

    // [min, max) for integers; equal bounds return that bound; reversed bounds are swapped.
    int Range(int min, int max);
    // [min, max] for floats.
    float Range(float min, float max);
    float Value(); // [0, 1]

private:
    std::mt19937_64 engine_;
};

} // namespace Engine
