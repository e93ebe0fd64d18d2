/*
 * Turns a kick's measured floats into whole numbers that agree with each other. Rounded rounds the
 * four parts one by one, then moves single units until they sum to ShownDistance; Describe writes
 * those same parts to JSON beside the tap, goal and gem values.
 */
#include "game/ghost/KickBreakdown.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <nlohmann/json.hpp>

namespace Code::Game::Ghost {

namespace {

// Halves round away from zero, and NaN or infinity becomes 0 because llround has no usable result
// for them.
std::int64_t Round(float v) { return std::isfinite(v) ? std::llround(static_cast<double>(v)) : 0; }

} // namespace

std::int64_t KickBreakdown::ShownDistance() const { return Round(distance); }

// Both sides are rounded before subtracting, so 100.4 against 99.6 gives 0.
std::int64_t KickBreakdown::ToBest() const { return ShownDistance() - Round(best); }

KickBreakdown::Whole KickBreakdown::Rounded() const
{
    const std::array<float, 4> exact = {flight, bounces, dunes, roll};
    std::array<std::int64_t, 4> whole{};
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < exact.size(); ++i) {
        whole[i] = Round(exact[i]);
        sum += whole[i];
    }
    std::int64_t owed = ShownDistance() - sum;
    if (owed > 4 || owed < -4) { // parts that never met the distance: the roll takes the gap
        whole[3] += owed;
        owed = 0;
    }
    // Each unit owed goes to the part rounding took most from (or, owing less, gave most to).
    while (owed != 0) {
        const int step = owed > 0 ? 1 : -1;
        std::size_t pick = 0;
        double most = -1.0e30;
        for (std::size_t i = 0; i < exact.size(); ++i) {
            // Parts 10.4, 5.3, 3.2 and 0.7 with distance 19.6 round to 10, 5, 3 and 1, one short
            // of 20; flight lost most (0.4) and becomes 11.
            const double lost = (static_cast<double>(exact[i]) - static_cast<double>(whole[i])) * step;
            if (lost > most) {
                most = lost;
                pick = i;
            }
        }
        whole[pick] += step;
        owed -= step;
    }
    return {whole[0], whole[1], whole[2], whole[3]};
}

void KickBreakdown::Describe(nlohmann::json& out) const
{
    const Whole w = Rounded();
    out["tapRating"] = tapRating;
    out["tapAdded"] = Round(tapAdded);
    out["flight"] = w.flight;
    out["bounces"] = w.bounces;
    out["dunes"] = w.dunes;
    out["roll"] = w.roll;
    out["sideways"] = Round(sideways);
    out["goal"] = goal;
    out["goalBonus"] = goalBonus;
    out["gems"] = gems;
    out["distance"] = ShownDistance();
    out["toBest"] = ToBest();
}

} // namespace Code::Game::Ghost
